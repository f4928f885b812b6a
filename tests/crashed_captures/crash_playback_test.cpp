// Real Korvel processes playing each case's capture in benchmark mode, with the three streams
// precached and without: every frame that the game presented before it died is timed, Korvel
// exits with 0, and the only box is the stream error of a capture whose last record is cut. The processes of a whole group run at once; each case then reads its own outcomes.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include "capture_plays.h"
#include "crash_runs.h"
#include "csv_rows.h"
#include "refused_rows.h"
#include "test_files.h"

namespace {

constexpr int Parallel = 8;
constexpr DWORD TimeoutMs = 60000;

const std::vector<PlayMode> Modes = {
    {"benchmark", Program::KorvelBenchmark, ""},
    {"precached benchmark", Program::KorvelBenchmark,
     "-cache comstream=true -cache bufstream=true -cache texstream=true"},
};

// Every case of the case's group captured, then all their runs at once.
const CapturePlays& PlaysOf(const CrashCase& c) {
  return PlaysInGroup(c.group, c.name, [&] {
    std::vector<std::pair<std::string, std::string>> captures;
    for (const CrashCase& member : CrashCasesOfGroup(c.group))
      captures.push_back({member.name, CapturedCrashRun(member).folder});
    return captures;
  }, Modes, Parallel, TimeoutMs);
}

class CrashedPlayback : public testing::TestWithParam<CrashCase> {};

TEST_P(CrashedPlayback, KorvelTimesEveryFrameDrawnBeforeTheCrash) {
  const CrashCase& c = GetParam();
  const CapturePlays& plays = PlaysOf(c);
  ASSERT_EQ(plays.outcomes.size(), Modes.size()) << "a copy of the capture failed";
  std::set<int> everyFrame;
  for (int frame = 0; frame < refused_rows::Frames; ++frame) everyFrame.insert(frame);
  for (size_t k = 0; k < Modes.size(); ++k) {
    const RunOutcome& outcome = plays.outcomes[k];
    const std::string mode = std::string(Modes[k].name) + ": " + Describe(outcome);
    EXPECT_TRUE(outcome.started) << mode;
    EXPECT_FALSE(outcome.hung) << mode;
    EXPECT_EQ(outcome.exitCode, 0u) << mode;
    if (c.end == StreamEnd::Clean) {
      EXPECT_EQ(outcome.boxText, "") << mode;
    }
    if (c.end == StreamEnd::Cut) {
      EXPECT_EQ(outcome.boxText, kPlaybackErrorBox) << mode;
    }
    if (!outcome.boxText.empty()) {
      EXPECT_EQ(outcome.boxText, kPlaybackErrorBox) << mode;
    }
    EXPECT_EQ(BenchmarkFrameNumbers(ReadWholeFile(plays.folders[k]->file("benchmark.csv"))), everyFrame) << mode;
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, CrashedPlayback, testing::ValuesIn(CrashCases()), CrashCaseTestName);

}  // namespace
