/*
 * Backs the playback clock with the Windows performance counter; a failed query reads as 0.
 */
#include "playback_clock.h"

#include <windows.h>
#include "player_shell.h"

namespace {

class SystemClock : public PlaybackClock {
 public:
  uint64_t counter() override {
    LARGE_INTEGER value;
    return QueryPerformanceCounter(&value) ? static_cast<uint64_t>(value.QuadPart) : 0;
  }
  uint64_t frequency() override {
    LARGE_INTEGER value;
    return QueryPerformanceFrequency(&value) ? static_cast<uint64_t>(value.QuadPart) : 0;
  }
  bool stopRequested() override { return EscapeKeyWaiting(); }
};

}  // namespace

PlaybackClock* SystemPlaybackClock() {
  // Built on the first call and shared by every caller, so no caller may delete it.
  static SystemClock clock;
  return &clock;
}
