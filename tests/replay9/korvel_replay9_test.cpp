// Real Korvel processes playing a capture that the real capture library made of the project's
// Direct3D 9 test game: in demo and in benchmark mode it plays to the end without a box and
// exits with 0, and so do streams whose lock region lies outside its object; damaged copies end
// with the box "Error During Stream Playback", answered as a user would, and still exit with 0.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include "capture_writer9.h"
#include "game_captures9.h"
#include "korvel_run.h"
#include "lock_region_cases.h"
#include "test_files.h"

namespace {

// The capture is made once per test process, in a folder that lives as long as the process.
const std::string& GameCapture() {
  static std::unique_ptr<TempFolder> folder;
  if (folder) return folder->path();
  folder.reset(new TempFolder("korvel9_game"));
  EXPECT_EQ(CaptureReplay9Game(folder->path(), 6), 0);
  return folder->path();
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

// The game probing with calls the runtime refuses, captured through Pashet: Korvel plays it to
// the end, the refused calls refused again without ending anything.
TEST(KorvelDirect3D9, PlaysTheProbingGameToTheEnd) {
  TempFolder folder("korvel9_probing_game");
  ASSERT_EQ(CaptureProbingReplay9Game(folder.path(), 6), 0) << "probes not refused: see probes.txt";
  const Outcome demo = Play(folder.path(), false);
  EXPECT_EQ(demo.exitCode, 0u);
  EXPECT_EQ(demo.boxText, "");
}

TEST(KorvelDirect3D9, PlaysTheGameToTheEndInDemoAndBenchmarkMode) {
  const std::string& folder = GameCapture();
  const Outcome demo = Play(folder, false);
  EXPECT_EQ(demo.exitCode, 0u);
  EXPECT_EQ(demo.boxText, "") << "demo";
  const Outcome benchmark = Play(folder, true);
  EXPECT_EQ(benchmark.exitCode, 0u);
  EXPECT_EQ(benchmark.boxText, "") << "benchmark";
  const std::vector<std::string> rows = TextLines(ReadWholeFile(folder + "\\benchmark.csv"));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].compare(0, 6, "Frame,"), 0) << "the benchmark wrote its log";
}

struct Damage {
  const char* name;
  const char* stream;
  std::function<bool(std::vector<uint8_t>&)> apply;  // false when the capture lacks what it needs
};

// The header of the game's first indexed draw: the device (id 2) and code 163.
const std::vector<uint8_t> FirstIndexedDraw = {2, 0, 0, 0, 163, 0};
// The header of the game's first vertex-shader binding: the device and code 179.
const std::vector<uint8_t> FirstShaderBinding = {2, 0, 0, 0, 179, 0};

const Damage Damages[] = {
    {"command_stream_cut_in_a_record", "comstream.rbq",
     [](std::vector<uint8_t>& bytes) {
       const int64_t at = Find(bytes, FirstIndexedDraw);
       if (at < 0) return false;
       bytes.resize(static_cast<size_t>(at) + FirstIndexedDraw.size() + 3);  // inside its payload
       return true;
     }},
    {"shader_id_of_no_object", "comstream.rbq",
     [](std::vector<uint8_t>& bytes) {
       const int64_t at = Find(bytes, FirstShaderBinding);
       if (at < 0) return false;
       bytes[static_cast<size_t>(at) + FirstShaderBinding.size() + 2] ^= 0x40;  // an id far beyond the table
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

class DamagedCapture9 : public testing::TestWithParam<Damage> {};

TEST_P(DamagedCapture9, EndsWithTheErrorBoxAndExitCodeZero) {
  const Damage& damage = GetParam();
  TempFolder folder(std::string("damaged9_") + damage.name);
  ASSERT_TRUE(CopyStreamFiles(GameCapture(), folder.path()));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeStream(folder.file(damage.stream), &bytes));
  ASSERT_TRUE(damage.apply(bytes));
  ASSERT_TRUE(WriteWholeStream(folder.file(damage.stream), bytes));
  const Outcome outcome = Play(folder.path(), false);
  EXPECT_EQ(outcome.boxText, "Error During Stream Playback");
  EXPECT_TRUE(outcome.errorIcon);
  EXPECT_EQ(outcome.exitCode, 0u);
}

INSTANTIATE_TEST_SUITE_P(Streams, DamagedCapture9, testing::ValuesIn(Damages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A stream written by the test whose lock region lies outside its object plays to the end without
// a box and without a write past the locked memory, as its twin with the region inside does.
class LockRegionStream9 : public testing::TestWithParam<const char*> {};

TEST_P(LockRegionStream9, PlaysToTheEndWhetherOutsideOrInside) {
  const lock_regions::Case& c = lock_regions::CaseNamed(GetParam());
  ASSERT_STREQ(c.name, GetParam());
  TempFolder folder(std::string("korvel9_region_") + c.name);
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    w.present();
    lock_regions::WriteLockRegionCase(w, c, [](CaptureWriter9& writer, const lock_regions::Case& s) {
      constexpr uint32_t SystemMemory = 2;
      return writer.create(CaptureWriter9::Device,
                           CreateOffscreenPlainSurfacePayload{s.width, s.height, s.format, SystemMemory});
    });
    w.present();
  }
  const Outcome outcome = Play(folder.path(), false);
  EXPECT_EQ(outcome.boxText, "") << (c.inside ? "inside" : "outside");
  EXPECT_EQ(outcome.exitCode, 0u);
}

INSTANTIATE_TEST_SUITE_P(Regions, LockRegionStream9,
                         testing::Values("texture_rect_far_past_the_level", "texture_rect_inside", "cube_face_rect_past",
                                         "cube_face_rect_inside"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
