// With capture off the resource intercepts still forward every lock and unlock: the game sees
// exactly what it sees while capturing.
#include <gtest/gtest.h>
#include <windows.h>
#include "captured_runs.h"

TEST(UncapturedTransfers, GameSeesTheSameResultsAndContentsAsWhileCapturing) {
  const CapturedRun& off = UncapturedTransferRun();
  const CapturedRun& on = TransferRun();
  ASSERT_EQ(off.exitCode, 0);
  ASSERT_EQ(on.exitCode, 0);
  std::vector<std::string> offLines = off.game.lines("report.txt");
  ASSERT_FALSE(offLines.empty());
  EXPECT_EQ(offLines.back(), "done");
  EXPECT_EQ(offLines, on.game.lines("report.txt"));
}

TEST(UncapturedTransfers, NothingIsWrittenWhenTheCommandStreamCannotBeCreated) {
  const CapturedRun& off = UncapturedTransferRun();
  EXPECT_EQ(off.game.lines("rbq_errors.txt"), (std::vector<std::string>{"Failed to create comstream file"}));
  EXPECT_EQ(GetFileAttributesA(off.game.file("bufstream.rbq").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA(off.game.file("texstream.rbq").c_str()), INVALID_FILE_ATTRIBUTES);
}
