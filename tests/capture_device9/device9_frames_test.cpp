// Frame records and the Scroll Lock benchmark marker of the Direct3D 9 device: the test game
// presents nine frames on a real Wine device, pressing Scroll Lock in between through the real
// keyboard input, and reads back every presented picture.
#include <gtest/gtest.h>
#include <d3d9.h>

#include <cstring>

#include "expected_records.h"
#include "game9_data.h"
#include "game9_run.h"

using namespace game9;

// d3d8.h cannot meet d3d9.h here; the identifier comes from the same library.
extern "C" const GUID IID_IDirect3DDevice8;

namespace {

enum Id : uint32_t { D3D = 1, Device, BackBuffer, Image };

// The frame-end record of frames 1 to 9: the marker switches on after frame 4's Present and
// off after frame 8's; a held key (frame 5) or a press released before the Present (frame 7)
// toggles nothing.
const uint16_t FrameEndCodes[9] = {3, 3, 3, 5, 3, 3, 3, 6, 3};
// The square shows from the frame after the marker went on to the frame that switched it off.
const bool SquareShown[9] = {false, false, false, false, true, true, true, true, false};

class DeviceFrames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run = new Game9Run;
    // A desktop of its own: no other process shares its key state.
    exitCode = run->run("frames", true, "rbq_device9_frames");
  }
  static void TearDownTestSuite() { delete run; }
  void SetUp() override {
    ASSERT_EQ(exitCode, 0) << run->readFile("observed.txt");
    ASSERT_EQ(run->observations().value("#desktop"), "rbq_device9_frames");
  }
  static Game9Run* run;
  static int exitCode;
};
Game9Run* DeviceFrames::run = nullptr;
int DeviceFrames::exitCode = -1;

TEST_F(DeviceFrames, EachPresentIsFramedByTimerRecordsAndScrollLockTogglesTheMarker) {
  std::vector<uint8_t> stream = run->stream("comstream.rbq");
  size_t at = FindCreationRecord(stream, IID_IDirect3DDevice9);
  ASSERT_NE(at, std::string::npos);
  std::vector<uint8_t> present = run->observations().hex("present");
  ASSERT_GE(present.size(), 12u);
  uint32_t displayFormat;
  std::memcpy(&displayFormat, present.data() + 8, 4);

  ExpectedRecords e;
  e.deviceCreated(IID_IDirect3DDevice9);
  e.rec(Device, 96, "GetBackBuffer").u32(0).u32(0).u8(0).created(IID_IDirect3DSurface9);
  e.rec(Device, 88, "CreateOffscreenPlainSurface").u16(BackBufferSize).u16(BackBufferSize).u32(displayFormat);
  e.u8(D3DPOOL_SYSTEMMEM).created(IID_IDirect3DSurface9);
  for (uint16_t code : FrameEndCodes) {
    // The marker's square is drawn on the real device only: no Clear of it is recorded.
    e.rec(Device, 104, "Clear").u32(0).u8(D3DCLEAR_TARGET).u32(FrameColor);
    e.present(Device, code);
    e.rec(Device, 102, "GetRenderTargetData").u32(BackBuffer).u32(Image);
    e.rec(Image, 267, "LockRect").bytes(std::vector<uint8_t>(16, 0xFF)).u32(D3DLOCK_READONLY).rec(Image, 268);
  }
  e.rec(Image, 18).destroyed(Image).rec(BackBuffer, 18);
  e.rec(Device, 18).destroyed(BackBuffer).destroyed(Device).rec(D3D, 18).destroyed(D3D);
  EXPECT_EQ(e.match(stream, &at), "");
  EXPECT_EQ(at, stream.size()) << "records after the expected ones: " << HexBytes(stream, at, 64);
}

TEST_F(DeviceFrames, DeviceCreationRecordsTheCounterFrequency) {
  std::vector<uint8_t> stream = run->stream("comstream.rbq");
  size_t at = FindCreationRecord(stream, IID_IDirect3DDevice9);
  ASSERT_NE(at, std::string::npos);
  ASSERT_GE(stream.size(), at + 22 + 14);
  uint32_t object;
  uint16_t code;
  uint64_t frequency;
  std::memcpy(&object, &stream[at + 22], 4);
  std::memcpy(&code, &stream[at + 26], 2);
  std::memcpy(&frequency, &stream[at + 28], 8);
  LARGE_INTEGER here;
  QueryPerformanceFrequency(&here);
  EXPECT_EQ(object, 0u);
  EXPECT_EQ(code, 2u);
  EXPECT_EQ(frequency, static_cast<uint64_t>(here.QuadPart));
}

TEST_F(DeviceFrames, RedSquareShowsOnlyWhileASectionIsOpen) {
  Observations seen = run->observations();
  for (int frame = 1; frame <= 9; ++frame) {
    std::string expected = std::string("00000000 corner ") + (SquareShown[frame - 1] ? "FF0000" : "0000FF") + " square 1";
    EXPECT_EQ(seen.value("frame " + std::to_string(frame)), expected) << "frame " << frame;
  }
}

// The frame-end codes of `device`'s Presents in stream order: each Present is
// [0][4][counter], [device][63], [0][3, 5 or 6][counter].
std::vector<uint16_t> FrameEndCodesOf(const std::vector<uint8_t>& stream, uint32_t device) {
  std::vector<uint16_t> codes;
  const size_t presentBytes = 14 + 6 + 14;
  for (size_t at = 0; at + presentBytes <= stream.size(); ++at) {
    uint32_t begin, object, end;
    uint16_t beginCode, method, endCode;
    std::memcpy(&begin, &stream[at], 4);
    std::memcpy(&beginCode, &stream[at + 4], 2);
    std::memcpy(&object, &stream[at + 14], 4);
    std::memcpy(&method, &stream[at + 18], 2);
    std::memcpy(&end, &stream[at + 20], 4);
    std::memcpy(&endCode, &stream[at + 24], 2);
    if (begin == 0 && beginCode == 4 && object == device && method == 63 && end == 0) {
      codes.push_back(endCode);
      at += presentBytes - 1;
    }
  }
  return codes;
}

class SharedMarker : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run = new Game9Run;
    exitCode = run->run("shared", true, "rbq_device9_shared");
  }
  static void TearDownTestSuite() { delete run; }
  void SetUp() override { ASSERT_EQ(exitCode, 0) << run->readFile("observed.txt"); }
  static Game9Run* run;
  static int exitCode;
};
Game9Run* SharedMarker::run = nullptr;
int SharedMarker::exitCode = -1;

TEST_F(SharedMarker, ScrollLockInOneApisPresentTogglesTheMarkerOfTheOther) {
  Observations seen = run->observations();
  // On in the Direct3D 9 Present: the Direct3D 8 device shows the square from its first frame
  // on, and still in the frame whose Present switches it off; Direct3D 9 shows it no more.
  EXPECT_EQ(seen.value("direct3d9 frame 1"), "00000000 corner 0000FF square 1");
  EXPECT_EQ(seen.value("direct3d8 frame 1"), "00000000 corner FF0000 square 1");
  EXPECT_EQ(seen.value("direct3d8 frame 2"), "00000000 corner FF0000 square 1");
  EXPECT_EQ(seen.value("direct3d9 frame 2"), "00000000 corner 0000FF square 1");

  // Ids: the Direct3D 9 objects, its back buffer and image, then the Direct3D 8 ones.
  std::vector<uint8_t> stream = run->stream("comstream.rbq");
  const uint32_t device8 = 6;
  ASSERT_NE(FindCreationRecord(stream, IID_IDirect3DDevice8), std::string::npos);
  EXPECT_EQ(FrameEndCodesOf(stream, Device), (std::vector<uint16_t>{5, 3}));
  EXPECT_EQ(FrameEndCodesOf(stream, device8), (std::vector<uint16_t>{3, 6}));
}

}  // namespace
