/*
 * Times a replay against its recording and writes comma-separated rows for frame ends and markers.
 * handleCommand reads each recorded timestamp and passes it to frameRow, which compares the
 * recorded interval with the one measured now, writes the row and then moves the shared counters
 * on. Recorded ticks are scaled by recordFrequency and live ones by playFrequency; the timer
 * frequency command sets both, so it has to come before the rows. The destructor adds the totals
 * and closes the log.
 */
#include "benchmark_session.h"

#include <cinttypes>
#include "records/command_codes.h"

namespace {

// Unsigned 64-bit arithmetic throughout; a division by a frequency of 0 gives 0.
uint64_t Milliseconds(uint64_t ticks, uint64_t frequency) {
  // The fraction is dropped: 166667 ticks at 10000000 per second give 16.
  return frequency ? ticks * 1000 / frequency : 0;
}

// frames x frequency / ticks with eight bits of fraction, or 0 for an empty interval.
double FramesPerSecond(uint64_t frames, uint64_t frequency, uint64_t ticks) {
  // Multiplying by 256 before the integer division keeps the fraction: 1 frame in 166667 ticks at
  // 10000000 per second gives 2560000000 / 166667 = 15359, and 15359 / 256 is about 59.996.
  if (ticks == 0) return 0.0;
  return static_cast<double>(frames * frequency * 256 / ticks) / 256;
}

// The five figures that every frame row carries after its first three columns.
#define FIGURES_FORMAT "%" PRId64 ",%" PRId64 ",%f,%" PRId64 ",%f"

}  // namespace

BenchmarkSession::BenchmarkSession(const wchar_t* logPath, ObjectTable* table, PlaybackClock* clock)
    : PlaybackSession(table, clock) {
  // Text mode: every "\n" reaches the disk as a carriage return and a line feed.
  logFile = _wfopen(logPath, L"w");
  // If the log cannot be opened the replay still runs and counts, but writes nothing.
  if (logFile)
    std::fputs("Frame,Bench ID,Bench Frame,Time ms,Rec ms/frame,Rec FPS,Bench ms/frame,Bench FPS\n", logFile);
}

BenchmarkSession::~BenchmarkSession() {
  if (!logFile) return;
  writeTotals();
  std::fclose(logFile);
}

int32_t BenchmarkSession::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case GlobalCmdTimerFrequency:
      if (!readTimerFrequency(streams, code, &recordFrequency)) return E_FAIL;
      playFrequency = clock->frequency();
      return 0;
    case GlobalCmdPresentBegin: {
      // This command makes no row, so its time is read and dropped; a failed read is still
      // reported.
      uint64_t ignored;
      return readTimestamp(streams, code, &ignored) ? 0 : E_FAIL;
    }
    case GlobalCmdFrameEnd:
    case GlobalCmdMarkerOn:
    case GlobalCmdMarkerOff: {
      uint64_t t;
      if (!readTimestamp(streams, code, &t)) return E_FAIL;
      frameRow(code, t);
      return 0;
    }
    default:
      return handleSharedCommand(code, streams);
  }
}

void BenchmarkSession::frameRow(uint16_t code, uint64_t t) {
  // Taken before any output, so the time spent writing this row falls into the next interval.
  uint64_t now = clock->counter();
  // The first timer record (written right after a device's creation) only sets the bases.
  if (recordBase == 0) {
    // A recordBase of 0 means that timing has not started, so a record whose time is 0 leaves the
    // next one to set the bases again.
    recordBase = t;
    lastRecordTime = t;
    playBase = now;
    lastPlayTime = now;
    frameCount = 0;
    return;
  }
  int64_t timeMs = static_cast<int64_t>(Milliseconds(t - recordBase, recordFrequency));
  uint64_t recordDelta = t - lastRecordTime;
  int64_t recMs = static_cast<int64_t>(Milliseconds(recordDelta, recordFrequency));
  double recFps = FramesPerSecond(1, recordFrequency, recordDelta);
  uint64_t playDelta = now - lastPlayTime;
  int64_t benchMs = static_cast<int64_t>(Milliseconds(playDelta, playFrequency));
  double benchFps = FramesPerSecond(1, playFrequency, playDelta);

  if (logFile) {
    // A benchFrame of -1 means that no section is open, and the two bench columns stay empty.
    if (code == GlobalCmdFrameEnd && benchFrame == -1) {
      std::fprintf(logFile, "%i,,," FIGURES_FORMAT "\n", frameCount, timeMs, recMs, recFps, benchMs, benchFps);
    } else if (code == GlobalCmdFrameEnd) {
      std::fprintf(logFile, "%i,%i,%i," FIGURES_FORMAT "\n", frameCount, benchId, benchFrame, timeMs, recMs,
                   recFps, benchMs, benchFps);
    } else if (code == GlobalCmdMarkerOn) {
      std::fprintf(logFile, "%i,%i,%i," FIGURES_FORMAT ",,Begin\n", frameCount, benchId, 0, timeMs, recMs,
                   recFps, benchMs, benchFps);
    } else {
      // The line is left open without "\n"; the section summary further down completes it.
      std::fprintf(logFile, "%i,%i,%i," FIGURES_FORMAT ",,End", frameCount, benchId, benchFrame, timeMs, recMs,
                   recFps, benchMs, benchFps);
    }
  }

  if (code == GlobalCmdFrameEnd) {
    if (benchFrame != -1) benchFrame += 1;
  } else if (code == GlobalCmdMarkerOn) {
    sectionStart = now;
    benchFrame = 1;
  } else {
    // An End without a Begin closes an empty section: no frames over no time.
    bool sectionOpen = benchFrame != -1;
    // Begin sets 1 and each frame end adds 1, so three frames reach 4 and End makes it 5, counting
    // the Begin and End rows too. Without a Begin, -1 becomes 0.
    benchFrame += 1;
    uint64_t elapsed = sectionOpen ? now - sectionStart : 0;
    int64_t totalMs = static_cast<int64_t>(Milliseconds(elapsed, playFrequency));
    uint64_t frames = static_cast<uint64_t>(static_cast<int64_t>(benchFrame));
    double avgFps = FramesPerSecond(frames, playFrequency, elapsed);
    if (logFile)
      std::fprintf(logFile, ",Frames:,%i,Total ms:,%" PRId64 ",Avg FPS:,%f\n", benchFrame, totalMs, avgFps);
    benchId += 1;
    benchFrame = -1;
  }

  // These move on last because the row above needs the previous values. Markers advance them as
  // well, so frameCount counts rows, not just frame ends.
  frameCount += 1;
  lastRecordTime = t;
  lastPlayTime = now;
}

void BenchmarkSession::writeTotals() {
  std::fputs("\nTotals\n", logFile);
  uint64_t frames = static_cast<uint64_t>(static_cast<int64_t>(frameCount));
  uint64_t recordTotal = lastRecordTime - recordBase;
  int64_t recMs = static_cast<int64_t>(Milliseconds(recordTotal, recordFrequency));
  double recFps = FramesPerSecond(frames, recordFrequency, recordTotal);
  uint64_t playTotal = lastPlayTime - playBase;
  int64_t benchMs = static_cast<int64_t>(Milliseconds(playTotal, playFrequency));
  double benchFps = FramesPerSecond(frames, playFrequency, playTotal);
  // recMs fills both the time column and the recorded interval column, since the intervals of the
  // whole run add up to its elapsed time.
  std::fprintf(logFile, "%i,,," FIGURES_FORMAT "\n", frameCount, recMs, recMs, recFps, benchMs, benchFps);
}
