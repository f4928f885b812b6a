// A capture never changes what the game sees: every result, count, identity and read-back of
// the resource test game is the same through Tamsel.dll as on the real runtime alone.
#include <gtest/gtest.h>
#include "captured_runs.h"

TEST(CaptureTransparency, TheGameReportsTheSameWithAndWithoutCapture) {
  ASSERT_EQ(Captured().exitCode, 0);
  ASSERT_EQ(Uncaptured().exitCode, 0);
  const std::vector<std::string>& captured = Captured().report;
  const std::vector<std::string>& real = Uncaptured().report;
  ASSERT_FALSE(real.empty());
  EXPECT_EQ(real.back(), "done");
  const size_t common = captured.size() < real.size() ? captured.size() : real.size();
  for (size_t i = 0; i < common; ++i) EXPECT_EQ(captured[i], real[i]) << "line " << i + 1;
  EXPECT_EQ(captured.size(), real.size());
}

TEST(CaptureTransparency, TheRealRuntimeAloneWritesNoStreams) {
  ASSERT_EQ(Uncaptured().exitCode, 0);
  EXPECT_FALSE(Uncaptured().folder.exists("comstream.rbq"));
  EXPECT_FALSE(Uncaptured().folder.exists("rbq_errors.txt"));
}
