// Demo mode: every timer record waits until the same time has passed on the playback clock.
#pragma once
#include "playback_session.h"

class DemoSession : public PlaybackSession {
 public:
  explicit DemoSession(ObjectTable* table, PlaybackClock* clock = SystemPlaybackClock());
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;

 private:
  void pace(uint64_t recordedTime);

  uint64_t recordBase = 0;  // recorded counter at the first timer record; 0 until then
  uint64_t recordFrequency = 0;
  uint64_t playBase = 0;
  uint64_t playFrequency = 0;
};

// playElapsed / playFrequency >= recordElapsed / recordFrequency, compared exactly (each
// clock by its own frequency, in 128-bit products, so no tick count can overflow it).
bool PlaybackCaughtUp(uint64_t playElapsed, uint64_t playFrequency, uint64_t recordElapsed,
                      uint64_t recordFrequency);
