// Real Korvel processes playing each case's capture in benchmark mode, with the three streams
// precached and without: every frame that the game presented before it died is timed, Korvel
// exits with 0, and the only box is the stream error of a capture whose last record the crash
// cut. The processes of a whole group run at once; each case then reads its own outcomes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include "crash_runs.h"
#include "csv_rows.h"
#include "program_runs.h"
#include "refused_rows.h"
#include "test_files.h"

namespace {

constexpr int Parallel = 8;
constexpr DWORD TimeoutMs = 60000;

struct Mode {
  const char* name;
  const char* options;
};
const Mode Modes[] = {
    {"benchmark", ""},
    {"precached benchmark", "-cache comstream=true -cache bufstream=true -cache texstream=true"},
};
constexpr size_t ModeCount = sizeof Modes / sizeof Modes[0];

struct Plays {
  std::vector<std::unique_ptr<TempFolder>> folders;  // one per mode: a benchmark writes its log there
  std::vector<RunOutcome> outcomes;
};

const Plays& PlaysOf(const CrashCase& c) {
  static std::map<std::string, Plays> plays;
  static std::set<std::string> groupsPlayed;
  if (groupsPlayed.insert(c.group).second) {
    std::vector<ProgramRun> runs;
    std::vector<Plays*> runOf;
    for (const CrashCase& member : CrashCasesOfGroup(c.group)) {
      const CrashRun& captured = CapturedCrashRun(member);
      Plays& mine = plays[member.name];
      for (const Mode& mode : Modes) {
        mine.folders.emplace_back(new TempFolder(std::string(member.name) + "_korvel"));
        const std::string& folder = mine.folders.back()->path();
        if (!CopyStreamFiles(captured.folder, folder)) continue;
        runs.push_back({Program::KorvelBenchmark, folder, mode.options});
        runOf.push_back(&mine);
      }
    }
    const std::vector<RunOutcome> outcomes = RunPrograms(runs, Parallel, TimeoutMs);
    for (size_t k = 0; k < outcomes.size(); ++k) runOf[k]->outcomes.push_back(outcomes[k]);
  }
  return plays[c.name];
}

class CrashedPlayback : public testing::TestWithParam<CrashCase> {};

TEST_P(CrashedPlayback, KorvelTimesEveryFrameDrawnBeforeTheCrash) {
  const CrashCase& c = GetParam();
  const Plays& plays = PlaysOf(c);
  ASSERT_EQ(plays.outcomes.size(), ModeCount) << "a copy of the capture failed";
  std::set<int> everyFrame;
  for (int frame = 0; frame < refused_rows::Frames; ++frame) everyFrame.insert(frame);
  for (size_t k = 0; k < ModeCount; ++k) {
    const RunOutcome& outcome = plays.outcomes[k];
    const std::string mode = std::string(Modes[k].name) + ": " + Describe(outcome);
    EXPECT_TRUE(outcome.started) << mode;
    EXPECT_FALSE(outcome.hung) << mode;
    EXPECT_EQ(outcome.exitCode, 0u) << mode;
    EXPECT_EQ(outcome.boxText, c.cutsLastRecord ? kPlaybackErrorBox : "") << mode;
    EXPECT_EQ(BenchmarkFrameNumbers(ReadWholeFile(plays.folders[k]->file("benchmark.csv"))), everyFrame) << mode;
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, CrashedPlayback, testing::ValuesIn(CrashCases()), CrashCaseTestName);

}  // namespace
