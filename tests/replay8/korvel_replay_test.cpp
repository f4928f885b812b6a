// Real Korvel processes playing captures that the real capture library made of the project's
// Direct3D 8 test programs: in demo and in benchmark mode they play to the end without a box and
// exit with 0, and so do streams whose lock region lies outside its object; damaged copies of a
// capture end with the box "Error During Stream Playback", answered as a user would, and still
// exit with 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include "capture_games.h"
#include "capture_writer.h"
#include "korvel_run.h"
#include "lock_region_cases.h"

namespace {

// Each capture is made once per test process, in a folder that lives as long as the process.
const std::string& CaptureFolder(const std::string& name) {
  static std::map<std::string, std::unique_ptr<TempFolder>> folders;
  std::unique_ptr<TempFolder>& folder = folders[name];
  if (folder) return folder->path();
  folder.reset(new TempFolder("korvel_" + name));
  int exitCode = -1;
  if (name == "replay8_game") exitCode = CaptureReplayGame(folder->path(), 6);
  if (name == "replay8_probing_game") exitCode = CaptureProbingGame(folder->path(), 6);
  if (name == "sample8") exitCode = CaptureSample8(folder->path(), 10, 3);
  if (name == "resources8_buffers") exitCode = CaptureResourcesGame(folder->path(), "buffers");
  EXPECT_EQ(exitCode, 0) << "capture of " << name;
  return folder->path();
}

std::string FirstLine(const std::string& path) {
  char line[256] = {};
  FILE* file = std::fopen(path.c_str(), "r");
  if (file) {
    if (!std::fgets(line, sizeof line, file)) line[0] = 0;
    std::fclose(file);
  }
  return line;
}

struct Outcome {
  DWORD exitCode = KorvelRun::StillRunning;
  bool errorIcon = false;
  std::string boxText;  // the text of a box after playback, empty when none came
};

// Plays a folder; in benchmark mode answers the confirmation with OK. An error box is read and
// closed with OK, as a user would.
Outcome Play(const std::string& folder, bool benchmark) {
  Outcome outcome;
  KorvelRun korvel;
  if (!korvel.start(std::string(benchmark ? "-benchmark " : "") + "-path \"" + folder + "\"")) return outcome;
  if (benchmark) {
    const KorvelBox confirmation = korvel.waitForBox("Finished loading", 30000);
    if (!confirmation.window) return outcome;
    KorvelRun::pressOk(confirmation);
  }
  const KorvelBox box = korvel.waitForBox("Korvel", 60000);
  outcome.errorIcon = box.errorIcon;
  outcome.boxText = box.text;
  KorvelRun::pressOk(box);
  outcome.exitCode = korvel.waitForExit(60000);
  return outcome;
}

class CapturedProgram : public testing::TestWithParam<const char*> {};

TEST_P(CapturedProgram, PlaysToTheEndInDemoAndBenchmarkMode) {
  const std::string& folder = CaptureFolder(GetParam());
  const Outcome demo = Play(folder, false);
  EXPECT_EQ(demo.exitCode, 0u);
  EXPECT_EQ(demo.boxText, "") << "demo";
  DeleteFileA((folder + "\\benchmark.csv").c_str());
  const Outcome benchmark = Play(folder, true);
  EXPECT_EQ(benchmark.exitCode, 0u);
  EXPECT_EQ(benchmark.boxText, "") << "benchmark";
  EXPECT_EQ(FirstLine(folder + "\\benchmark.csv").compare(0, 6, "Frame,"), 0) << "the benchmark wrote its log";
}

INSTANTIATE_TEST_SUITE_P(Programs, CapturedProgram, testing::Values("replay8_game", "replay8_probing_game", "sample8",
                                                                "resources8_buffers"));

// A copy of the test game's capture with one stream rewritten.
struct Damage {
  const char* name;
  const char* stream;
  std::function<bool(std::vector<uint8_t>&)> apply;  // false when the capture lacks what it needs
};

// The header of the game's first indexed draw: the device (id 2) and code 163.
const std::vector<uint8_t> FirstIndexedDraw = {2, 0, 0, 0, 163, 0};

const Damage Damages[] = {
    {"command_stream_cut_in_a_record", "comstream.rbq",
     [](std::vector<uint8_t>& bytes) {
       const int64_t at = Find(bytes, FirstIndexedDraw);
       if (at < 0) return false;
       bytes.resize(static_cast<size_t>(at) + FirstIndexedDraw.size() + 3);  // inside its payload
       return true;
     }},
    {"flipped_object_id", "comstream.rbq",
     [](std::vector<uint8_t>& bytes) {
       const int64_t at = Find(bytes, FirstIndexedDraw);
       if (at < 0) return false;
       bytes[static_cast<size_t>(at) + 2] ^= 0x01;  // id 2 becomes 65538
       return true;
     }},
    {"buffer_stream_tail_missing", "bufstream.rbq",
     [](std::vector<uint8_t>& bytes) {
       if (bytes.size() < 2) return false;
       bytes.resize(bytes.size() / 2);
       return true;
     }},
    {"texture_stream_tail_missing", "texstream.rbq",
     [](std::vector<uint8_t>& bytes) {
       if (bytes.size() < 2) return false;
       bytes.resize(bytes.size() / 2);
       return true;
     }},
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

class DamagedCapture : public testing::TestWithParam<Damage> {};

TEST_P(DamagedCapture, EndsWithTheErrorBoxAndExitCodeZero) {
  const Damage& damage = GetParam();
  TempFolder folder(std::string("damaged_") + damage.name);
  ASSERT_TRUE(CopyCapture(CaptureFolder("replay8_game"), folder.path()));
  std::vector<uint8_t> bytes = ReadWholeStream(folder.file(damage.stream));
  ASSERT_TRUE(damage.apply(bytes));
  ASSERT_TRUE(WriteWholeStream(folder.file(damage.stream), bytes));
  const Outcome outcome = Play(folder.path(), false);
  EXPECT_EQ(outcome.boxText, "Error During Stream Playback");
  EXPECT_TRUE(outcome.errorIcon);
  EXPECT_EQ(outcome.exitCode, 0u);
}

INSTANTIATE_TEST_SUITE_P(Streams, DamagedCapture, testing::ValuesIn(Damages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A stream written by the test whose lock region lies outside its object plays to the end without
// a box and without a write past the locked memory, as its twin with the region inside does.
class LockRegionStream : public testing::TestWithParam<const char*> {};

TEST_P(LockRegionStream, PlaysToTheEndWhetherOutsideOrInside) {
  const lock_regions::Case& c = lock_regions::CaseNamed(GetParam());
  ASSERT_STREQ(c.name, GetParam());
  TempFolder folder(std::string("korvel_region_") + c.name);
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    w.present();
    lock_regions::WriteLockRegionCase(w, c, [](CaptureWriter& writer, const lock_regions::Case& s) {
      return writer.create(CaptureWriter::Device, CreateImageSurfacePayload{s.width, s.height, s.format});
    });
    w.present();
  }
  const Outcome outcome = Play(folder.path(), false);
  EXPECT_EQ(outcome.boxText, "") << (c.inside ? "inside" : "outside");
  EXPECT_EQ(outcome.exitCode, 0u);
}

INSTANTIATE_TEST_SUITE_P(Regions, LockRegionStream,
                         testing::Values("texture_rect_far_past_the_level", "texture_rect_inside", "texture_lock_code_265"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
