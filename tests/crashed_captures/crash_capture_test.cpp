// Each case's game captured through Pashet: the capture changes nothing that the game saw (its
// pictures, how it ended and its crash reporter's report are those of the game without capture),
// Drimmon lists every record that the game made before it died, and exceptions that the game
// raises and handles in every frame change nothing in its capture.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "crash_runs.h"
#include "program_runs.h"
#include "refused_rows.h"
#include "test_files.h"
#include "test_process.h"

namespace {

std::string Listing(const CrashRun& run) {
  std::string listing;
  EXPECT_EQ(RunAndCollect(BuildBinFolder() + "\\Drimmon.exe", "", run.folder, &listing), 0);
  return listing;
}

size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class CrashedCapture : public testing::TestWithParam<CrashCase> {};

TEST_P(CrashedCapture, ChangesNothingTheGameSaw) {
  const CrashCase& c = GetParam();
  const CrashRun& captured = CapturedCrashRun(c);
  const CrashRun& plain = PlainCrashRun(c);
  EXPECT_EQ(captured.exitCode, plain.exitCode) << "the capture changed how the game ended";
  if (c.crashes) {
    EXPECT_NE(plain.exitCode, 0) << "the game did not die of its ending";
  } else {
    EXPECT_EQ(plain.exitCode, 0);
  }
  ASSERT_EQ(plain.hashes.size(), static_cast<size_t>(refused_rows::Frames));
  EXPECT_EQ(captured.hashes, plain.hashes) << "the capture changed what the game saw";
  EXPECT_EQ(plain.report, c.report) << "the game's crash reporter";
  EXPECT_EQ(captured.report, plain.report) << "the capture changed what the game's crash reporter wrote";
}

// The frame after the last presented one ends with an unlock of the dynamic vertex buffer; a
// crash inside the call after it leaves that call's record cut.
TEST_P(CrashedCapture, DrimmonListsEveryRecordUpToTheCrash) {
  const CrashCase& c = GetParam();
  const std::string listing = Listing(CapturedCrashRun(c));
  EXPECT_EQ(CountOf(listing, "->Present("), static_cast<size_t>(refused_rows::Frames));
  const size_t errors = CountOf(listing, kDrimmonErrorLine);
  if (c.end == StreamEnd::Clean) {
    EXPECT_EQ(errors, 0u) << "the streams end inside a record";
  }
  if (c.end == StreamEnd::Cut) {
    EXPECT_EQ(errors, 1u) << "the cut record is not reported";
  }
  if (errors) {
    EXPECT_TRUE(EndsWith(listing, kDrimmonErrorLine)) << "the listing goes on past its error";
  }
  if (c.crashes) {
    const size_t lastPresent = listing.rfind("->Present(");
    ASSERT_NE(lastPresent, std::string::npos);
    const std::string afterFrames = listing.substr(lastPresent);
    EXPECT_NE(afterFrames.find("->Unlock( 0 )"), std::string::npos) << "the last frame's texel unlock is lost";
    EXPECT_NE(afterFrames.find("->Unlock()"), std::string::npos) << "the last frame's buffer unlock is lost";
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, CrashedCapture, testing::ValuesIn(CrashCases()), CrashCaseTestName);

// A listing with the times of the timer records left out: everything else of a command stream.
std::vector<std::string> ListingWithoutTimes(const std::string& listing) {
  std::vector<std::string> lines = TextLines(listing);
  for (std::string& line : lines) {
    const size_t colon = line.find(':');
    const std::string code = colon == std::string::npos ? "" : line.substr(0, colon);
    const bool timer = code == "  2" || code == "  3" || code == "  4" || code == "  5" || code == "  6";
    if (timer) line = line.substr(0, line.find('('));
  }
  return lines;
}

class HandledExceptions : public testing::TestWithParam<CrashApi> {};

TEST_P(HandledExceptions, ChangeNothingInTheCapture) {
  const CrashRun& handled = CapturedCrashRun(CrashCaseOf(GetParam(), "handled_exceptions"));
  const CrashRun& normal = CapturedCrashRun(CrashCaseOf(GetParam(), "normal"));
  ASSERT_EQ(handled.exitCode, 0);
  ASSERT_EQ(normal.exitCode, 0);
  EXPECT_EQ(handled.hashes, normal.hashes);
  // Block for block: a stream that the capture wrote out early has a short block more.
  for (const char* stream : {"bufstream.rbq", "texstream.rbq"}) {
    const std::string bytes = ReadWholeFile(handled.folder + "\\" + stream);
    EXPECT_FALSE(bytes.empty()) << stream;
    EXPECT_TRUE(bytes == ReadWholeFile(normal.folder + "\\" + stream)) << stream << " differs";
  }
  EXPECT_EQ(ListingWithoutTimes(Listing(handled)), ListingWithoutTimes(Listing(normal)));
  EXPECT_EQ(ReadWholeFile(handled.folder + "\\rbq_errors.txt"), "");
}

INSTANTIATE_TEST_SUITE_P(Apis, HandledExceptions, testing::Values(CrashApi::D3D8, CrashApi::D3D9),
                         [](const testing::TestParamInfo<CrashApi>& info) {
                           return info.param == CrashApi::D3D8 ? "d3d8" : "d3d9";
                         });

}  // namespace
