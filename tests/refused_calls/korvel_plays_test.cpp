// Real Korvel processes playing each case's capture in demo and in benchmark mode, with the
// three streams precached and without: every one plays to the end without a box and exits with
// 0, and each benchmark log has the row of every frame the game presented. The processes of a
// whole group run at once, several at a time; each case then reads its own outcomes.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include "capture_plays.h"
#include "csv_rows.h"
#include "game_runs.h"
#include "program_runs.h"
#include "refused_rows.h"
#include "test_files.h"

namespace {

constexpr int Parallel = 8;
constexpr DWORD TimeoutMs = 60000;
constexpr char Precached[] = "-cache comstream=true -cache bufstream=true -cache texstream=true";

const std::vector<PlayMode> Modes = {
    {"demo", Program::KorvelDemo, ""},
    {"precached demo", Program::KorvelDemo, Precached},
    {"benchmark", Program::KorvelBenchmark, ""},
    {"precached benchmark", Program::KorvelBenchmark, Precached},
};

// Every case of the case's group captured, then all their runs at once; a case whose capture
// failed has no runs.
const CapturePlays& PlaysOf(const RefusedCase& c) {
  return PlaysInGroup(c.group, c.name, [&] {
    std::vector<std::pair<std::string, std::string>> captures;
    for (const RefusedCase& member : CasesOfGroup(c.group)) {
      const GameRun& captured = CapturedRun(member);
      if (captured.exitCode == 0) captures.push_back({member.name, captured.folder});
    }
    return captures;
  }, Modes, Parallel, TimeoutMs);
}

class RefusedCallPlayback : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCallPlayback, KorvelPlaysEveryFrameInEveryMode) {
  const CapturePlays& plays = PlaysOf(GetParam());
  ASSERT_EQ(plays.outcomes.size(), Modes.size()) << "the capture, or a copy of it, failed";
  std::set<int> everyFrame;
  for (int frame = 0; frame < refused_rows::Frames; ++frame) everyFrame.insert(frame);
  for (size_t k = 0; k < Modes.size(); ++k) {
    const RunOutcome& outcome = plays.outcomes[k];
    const std::string mode = std::string(Modes[k].name) + ": " + Describe(outcome);
    EXPECT_TRUE(outcome.started) << mode;
    EXPECT_FALSE(outcome.hung) << mode;
    EXPECT_FALSE(outcome.stoppedByEsc) << mode << ": the playback did not end by itself";
    EXPECT_EQ(outcome.boxText, "") << mode;
    EXPECT_EQ(outcome.exitCode, 0u) << mode;
    if (Modes[k].program == Program::KorvelBenchmark) {
      EXPECT_EQ(BenchmarkFrameNumbers(ReadWholeFile(plays.folders[k]->file("benchmark.csv"))), everyFrame) << mode;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedCallPlayback, testing::ValuesIn(RefusedCases()), CaseTestName);

}  // namespace
