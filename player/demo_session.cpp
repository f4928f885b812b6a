#include "demo_session.h"

#include "records/command_codes.h"

namespace {

struct U128 {
  uint64_t high, low;
};

U128 Multiply(uint64_t a, uint64_t b) {
  uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32, bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
  uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow, highHigh = aHigh * bHigh;
  uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFFu) + (highLow & 0xFFFFFFFFu);
  U128 r;
  r.low = (lowLow & 0xFFFFFFFFu) | (middle << 32);
  r.high = highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
  return r;
}

bool NotLess(U128 a, U128 b) { return a.high != b.high ? a.high > b.high : a.low >= b.low; }

}  // namespace

bool PlaybackCaughtUp(uint64_t playElapsed, uint64_t playFrequency, uint64_t recordElapsed,
                      uint64_t recordFrequency) {
  return NotLess(Multiply(playElapsed, recordFrequency), Multiply(recordElapsed, playFrequency));
}

DemoSession::DemoSession(ObjectTable* table, PlaybackClock* clock) : PlaybackSession(table, clock) {}

int32_t DemoSession::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case GlobalCmdTimerFrequency:
      if (!readTimerFrequency(streams, code, &recordFrequency)) return E_FAIL;
      playFrequency = clock->frequency();
      return 0;
    case GlobalCmdFrameEnd:
    case GlobalCmdPresentBegin:
    case GlobalCmdMarkerOn:
    case GlobalCmdMarkerOff: {
      uint64_t t;
      if (!readTimestamp(streams, code, &t)) return E_FAIL;
      pace(t);
      return 0;
    }
    default:
      return handleSharedCommand(code, streams);
  }
}

void DemoSession::pace(uint64_t recordedTime) {
  uint64_t now = clock->counter();
  // The bases are taken once per run; later devices and their timer records keep them.
  if (recordBase == 0) {
    recordBase = recordedTime;
    playBase = now;
  }
  if (recordFrequency == 0 || playFrequency == 0) return;
  // A timestamp before the base lies in the past: nothing to wait for.
  if (recordedTime <= recordBase) return;
  uint64_t recordElapsed = recordedTime - recordBase;
  // The wait handles no messages; a look at the queue every 10 ms lets Esc end even a wait
  // that a damaged timestamp would make endless.
  uint64_t checkInterval = playFrequency / 100 ? playFrequency / 100 : 1;
  uint64_t nextCheck = now + checkInterval;
  while (!PlaybackCaughtUp(now - playBase, playFrequency, recordElapsed, recordFrequency)) {
    if (now >= nextCheck) {
      if (clock->stopRequested()) return;
      nextCheck = now + checkInterval;
    }
    now = clock->counter();
  }
}
