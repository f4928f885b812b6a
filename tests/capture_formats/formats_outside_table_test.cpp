// Textures in formats that the texel table does not list (the vendor formats ATI1 and ATI2)
// beside one that it lists, captured under Wine's real Direct3D 8 and 9 by the resource test
// games' vendor-format scenarios, through Pashet as the game's d3d8.dll or d3d9.dll: the capture
// logs one line per such format at its first writable lock (never at a read-only or failed one,
// never again for another lock or object of that format), and records none of their texels.
#include <gtest/gtest.h>

#include <windows.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "proxy_game_run.h"
#include "test_files.h"
#include "test_process.h"
#include "vendor_format_steps.h"

using namespace vendor_formats;

namespace {

struct ApiCase {
  const char* name;
  const char* game;
  const char* proxyName;
  std::vector<std::string> logLines;  // the whole error log of the captured run
};

const ApiCase kApis[] = {
    {"Direct3D8", "resources8_game.exe", "d3d8.dll",
     {"Tex8::LockRect: Format ATI2 (843666497) is outside the texel table, its texels are not captured",
      "Surf8::LockRect: Format ATI1 (826889281) is outside the texel table, its texels are not captured"}},
    {"Direct3D9", "resources9_game.exe", "d3d9.dll",
     {"Tex9::LockRect: Format ATI2 (843666497) is outside the texel table, its texels are not captured",
      "Surf9::LockRect: Format ATI1 (826889281) is outside the texel table, its texels are not captured"}},
};

// The failed lock first, before any lock of its format has been logged.
const char* const Scenarios = " vendorprobe vendorformats";

struct VendorRun {
  TempFolder folder{"rbq_vendor"};
  int exitCode = -1;
  std::vector<std::string> report, errors;
  std::vector<uint8_t> textureStream;
  bool textureStreamRead = false;

  void readBack() {
    report = TextLines(folder.readFile("report.txt"));
    errors = TextLines(folder.readFile("rbq_errors.txt"));
    textureStreamRead = folder.readStream("texstream.rbq", &textureStream);
  }
  bool reported(const std::string& line) const {
    for (const std::string& r : report)
      if (r == line) return true;
    return false;
  }
};

// Each run once per API and test process, on first use.
const VendorRun& Captured(const ApiCase& api) {
  static std::map<std::string, std::unique_ptr<VendorRun>> runs;
  std::unique_ptr<VendorRun>& run = runs[api.name];
  if (!run) {
    run.reset(new VendorRun);
    run->exitCode = RunThroughProxy(api.game, api.proxyName, std::string(api.proxyName) + Scenarios,
                                    run->folder.path());
    run->readBack();
  }
  return *run;
}

// A folder where the command stream should be: its creation fails and capture stays off.
const VendorRun& CaptureOff(const ApiCase& api) {
  static std::map<std::string, std::unique_ptr<VendorRun>> runs;
  std::unique_ptr<VendorRun>& run = runs[api.name];
  if (!run) {
    run.reset(new VendorRun);
    CreateDirectoryA(run->folder.file("comstream.rbq").c_str(), nullptr);
    run->exitCode = RunAndWait(BuildBinFolder() + "\\" + api.game,
                               "\"" + BuildBinFolder() + "\\Tamsel.dll\"" + Scenarios, run->folder.path());
    run->readBack();
  }
  return *run;
}

// The game's report line of a step, with the error log's line count after it.
std::string StepLine(const Step& step, size_t logLines) {
  return std::string("vendor ") + step.name + " lock=0x00000000 unlock=0x00000000 readback=" +
         (step.readOnly ? "skip" : "ok") + " log=" + std::to_string(logLines);
}
// The probe's lock fails with D3DERR_INVALIDCALL: its level does not exist.
std::string ProbeLine(size_t logLines) {
  return "vendor probe create=0x00000000 lock=0x8876086c log=" + std::to_string(logLines);
}

class FormatsOutsideTexelTable : public ::testing::TestWithParam<ApiCase> {};

TEST_P(FormatsOutsideTexelTable, TheFirstWritableLockOfEachSuchFormatLogsOneLine) {
  const VendorRun& run = Captured(GetParam());
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, GetParam().logLines);
}

TEST_P(FormatsOutsideTexelTable, NoOtherLockAddsALine) {
  // Read-only, failed and repeated locks, another texture of a reported format and a listed
  // format leave the log as it was; the game's texels still reach every real texture.
  const VendorRun& run = Captured(GetParam());
  ASSERT_EQ(run.exitCode, 0);
  for (uint32_t format : TextureFormats()) {
    char line[48];
    std::snprintf(line, sizeof line, "vendor create %08x hr=0x00000000", format);
    EXPECT_TRUE(run.reported(line)) << line;
  }
  EXPECT_TRUE(run.reported(ProbeLine(0)));
  EXPECT_TRUE(run.reported("vendor start log=0"));
  for (const Step& step : Steps()) EXPECT_TRUE(run.reported(StepLine(step, step.logLines))) << step.name;
  EXPECT_TRUE(run.reported("vendor present hr=0x00000000"));
}

TEST_P(FormatsOutsideTexelTable, TheTextureStreamHoldsOnlyTheListedFormatsTexels) {
  const VendorRun& run = Captured(GetParam());
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_TRUE(run.textureStreamRead);
  std::vector<uint8_t> expected;
  for (const Step& step : Steps()) {
    const uint32_t format = TextureFormats()[step.texture];
    if (step.readOnly || format != FormatA8R8G8B8) continue;
    const std::vector<uint8_t> fill = Fill(step.seed, LayoutOf(format).bytes());
    expected.insert(expected.end(), fill.begin(), fill.end());
  }
  ASSERT_EQ(expected.size(), TextureSize * TextureSize * 4u);
  EXPECT_EQ(run.textureStream.size(), expected.size());
  EXPECT_TRUE(run.textureStream == expected) << "the texture stream is not exactly the A8R8G8B8 fill";
}

// Direct3D 8 objects are still intercepted then (Direct3D 9 ones are the runtime's own), so their
// locks must hold the line back themselves.
TEST_P(FormatsOutsideTexelTable, NothingIsLoggedWhileCaptureIsOff) {
  const VendorRun& run = CaptureOff(GetParam());
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.errors.size(), 1u) << "the failed command stream alone";
  EXPECT_EQ(run.errors[0].find("texel table"), std::string::npos) << run.errors[0];
  EXPECT_TRUE(run.reported(ProbeLine(1)));
  for (const Step& step : Steps()) EXPECT_TRUE(run.reported(StepLine(step, 1))) << step.name;
}

INSTANTIATE_TEST_SUITE_P(BothApis, FormatsOutsideTexelTable, ::testing::ValuesIn(kApis),
                         [](const ::testing::TestParamInfo<ApiCase>& info) { return std::string(info.param.name); });

}  // namespace
