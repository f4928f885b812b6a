// Benchmark mode: plays as fast as it can and logs every frame, every marked section and the
// totals to "benchmark.csv".
#pragma once
#include <cstdio>
#include "playback_session.h"

class BenchmarkSession : public PlaybackSession {
 public:
  // Creates (or truncates) the log at logPath and writes its header line.
  BenchmarkSession(const wchar_t* logPath, ObjectTable* table,
                   PlaybackClock* clock = SystemPlaybackClock());
  ~BenchmarkSession() override;  // writes the totals and closes the log
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;

  // False when the log could not be created; the session then writes nothing anywhere, and
  // the player does not start the benchmark.
  bool logOpened() const { return logFile != nullptr; }

 private:
  void frameRow(uint16_t code, uint64_t recordedTime);
  void writeTotals();

  uint64_t recordBase = 0;
  uint64_t lastRecordTime = 0;
  uint64_t recordFrequency = 0;
  uint64_t playBase = 0;
  uint64_t lastPlayTime = 0;
  uint64_t playFrequency = 0;
  int32_t frameCount = 0;
  int32_t benchFrame = -1;  // -1 outside a section
  int32_t benchId = 0;
  uint64_t sectionStart = 0;
  std::FILE* logFile = nullptr;
};
