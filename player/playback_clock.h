// The playback machine's performance counter. Sessions take it through this interface so
// that pacing and the benchmark figures can be checked against a clock of known ticks.
#pragma once
#include <cstdint>

class PlaybackClock {
 public:
  virtual ~PlaybackClock() = default;
  virtual uint64_t counter() = 0;
  virtual uint64_t frequency() = 0;  // ticks per second; 0 when there is no counter
  // True when the user asked to stop playback; a demo wait then ends early instead of holding
  // the player in a loop that handles no messages.
  virtual bool stopRequested() = 0;
};

// QueryPerformanceCounter and QueryPerformanceFrequency; a waiting Esc key asks to stop.
PlaybackClock* SystemPlaybackClock();
