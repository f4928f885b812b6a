// The system libraries' other exports through Pashet and Tamsel: a game that imports them by
// name loads, its pass-through calls give what they give without the capture and start no
// capture, and Direct3DCreate9Ex is answered as on a system without it, so the game falls back
// to Direct3DCreate9 and is captured.
#include <gtest/gtest.h>
#include <d3d9.h>
#include "capture_run.h"

namespace {

std::vector<std::string> PassThroughLines(const std::vector<std::string>& report) {
  std::vector<std::string> lines;
  for (const std::string& line : report)
    if (line.compare(0, 5, "d3d8 ") == 0 || line.compare(0, 5, "d3d9 ") == 0) lines.push_back(line);
  return lines;
}

bool Has(const std::vector<std::string>& report, const std::string& line) {
  for (const std::string& l : report)
    if (l == line) return true;
  return false;
}

struct PassThroughRuns : ::testing::Test {
  // The game alone, on the system's own libraries.
  CaptureRun Uncaptured(const std::string& arguments) {
    EXPECT_TRUE(plain.copyFromBuild("passthrough_game.exe"));
    return RunGame(plain, arguments, "passthrough_game.exe");
  }
  CaptureRun Captured(const std::string& arguments) {
    EXPECT_TRUE(captured.deployWithProxy() && captured.copyFromBuild("passthrough_game.exe"));
    return RunGame(captured, arguments, "passthrough_game.exe");
  }
  GameFolder plain, captured;
};

TEST_F(PassThroughRuns, GameLoadsAndItsCallsGiveWhatTheSystemGives) {
  CaptureRun system = Uncaptured("");
  CaptureRun run = Captured("");
  ASSERT_EQ(0, system.exitCode);
  ASSERT_EQ(0, run.exitCode);
  // The calls reached the real functions: Wine validates these shaders itself.
  EXPECT_TRUE(Has(system.report, "d3d8 ValidateVertexShader valid=00000000 invalid=80004005"));
  EXPECT_TRUE(Has(system.report, "d3d8 ValidatePixelShader valid=00000000 invalid=80004005"));
  EXPECT_EQ(6u, PassThroughLines(system.report).size());
  EXPECT_EQ(PassThroughLines(system.report), PassThroughLines(run.report));
  // DebugSetMute, in both libraries, went to the system's d3d8 for the proxy named d3d8.dll.
  EXPECT_TRUE(Has(run.report, "after d3d8 calls system-d3d9-loaded=0"));
  EXPECT_TRUE(Has(run.report, "after pass-throughs comstream=0"));
}

TEST_F(PassThroughRuns, Direct3DCreate9ExIsNotAvailableAndTheFallbackIsCaptured) {
  CaptureRun system = Uncaptured("");
  CaptureRun run = Captured("");
  ASSERT_EQ(0, run.exitCode);
  EXPECT_TRUE(Has(system.report, "create9ex hr=00000000 null=0"));  // Wine has it
  EXPECT_TRUE(Has(run.report, "create9ex hr=8876086a null=1"));     // D3DERR_NOTAVAILABLE, null
  EXPECT_TRUE(Has(run.report, "create9 null=0"));
  EXPECT_TRUE(Has(run.report, "create8 null=0"));
  EXPECT_EQ(std::vector<std::string>{"Direct3D9::Direct3DCreate9Ex: Not supported, returned D3DERR_NOTAVAILABLE"},
            TextLines(run.errorLog));
  ASSERT_TRUE(run.commandStreamRead);
  ASSERT_EQ("", run.splitError);
  EXPECT_EQ("", CompareRecords(run.records, {Create9Record(), Created(IID_IDirect3D9), Expect(1, 18), Destroyed(1),
                                             Create8Record(), Created(IID_IDirect3D8), Expect(2, 18), Destroyed(2)}));
}

TEST_F(PassThroughRuns, PassThroughsAloneStartNoCapture) {
  CaptureRun run = Captured("passthrough-only");
  ASSERT_EQ(0, run.exitCode);
  EXPECT_EQ(6u, PassThroughLines(run.report).size());
  for (const char* stream : {"comstream.rbq", "bufstream.rbq", "texstream.rbq"}) EXPECT_FALSE(captured.exists(stream)) << stream;
  EXPECT_FALSE(captured.exists("rbq_errors.txt"));
}

}  // namespace
