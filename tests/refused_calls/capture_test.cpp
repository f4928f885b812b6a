// Each case's game captured through the real capture library: the capture changes nothing
// that the game saw (its pictures and the runtime's answers to the row's calls are those of the
// game without capture, and the answers are the table's), and Drimmon lists the whole capture
// with every lock that the runtime refused as a lock never unlocked.
#include <gtest/gtest.h>

#include "game_runs.h"
#include "listing_locks.h"
#include "refused_rows.h"
#include "test_files.h"
#include "test_process.h"

namespace {

size_t RefusedLocksIn(const std::string& report) {
  size_t refused = 0;
  for (const std::string& line : TextLines(report))
    if (line.find(" Lock") != std::string::npos && line.find(" refused") != std::string::npos) ++refused;
  return refused;
}

class RefusedCallCapture : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCallCapture, ChangesNothingTheGameSaw) {
  const RefusedCase& c = GetParam();
  const GameRun& captured = CapturedRun(c);
  const GameRun& plain = PlainRun(c);
  ASSERT_EQ(captured.exitCode, 0) << "captured";
  ASSERT_EQ(plain.exitCode, 0) << "without capture";
  ASSERT_EQ(captured.hashes.size(), static_cast<size_t>(refused_rows::Frames));
  EXPECT_EQ(captured.hashes, plain.hashes) << "the capture changed what the game saw";
  EXPECT_EQ(captured.report, plain.report) << "the capture changed the runtime's answers";
  EXPECT_EQ(captured.report, c.report) << "the runtime's answers to the row's calls";
}

TEST_P(RefusedCallCapture, DrimmonListsTheRefusedLocksAsNeverUnlocked) {
  const RefusedCase& c = GetParam();
  const GameRun& captured = CapturedRun(c);
  ASSERT_EQ(captured.exitCode, 0);
  std::string listing;
  ASSERT_EQ(RunAndCollect(BuildBinFolder() + "\\Drimmon.exe", "", captured.folder, &listing), 0);
  EXPECT_EQ(listing.find("Error during stream playback"), std::string::npos);
  const std::vector<std::string> never = LocksNeverUnlocked(listing);
  if (*c.row) {
    EXPECT_EQ(never.size(), RefusedLocksIn(c.report)) << testing::PrintToString(never);
  } else {
    // A game without rows reports nothing: the locks its library makes of default-pool levels
    // are the refused ones.
    EXPECT_FALSE(never.empty()) << "no lock in the capture was refused";
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedCallCapture, testing::ValuesIn(RefusedCases()), CaseTestName);

}  // namespace
