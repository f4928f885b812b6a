// Shader and state-block handles of a real Wine device as the game sees them through the
// capture: emulated handles in creation order with first-in first-out reuse, the runtime's own
// handles behind them, FVF codes untouched; and the same game with capture off.
#include <gtest/gtest.h>
#include <d3d8.h>

#include <cstring>

#include "expected_records.h"
#include "game8_data.h"
#include "game_run.h"

using namespace game8;

namespace {

enum Id : uint32_t { D3D = 1, Device, BackBuffer, Image };

class DeviceHandles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    captured = new GameRun;
    captureOff = new GameRun;
    capturedExit = captured->run("handles", true);
    // A folder in the way of the command stream: capture stays off for the whole process.
    CreateDirectoryA(captureOff->file("comstream.rbq").c_str(), nullptr);
    captureOffExit = captureOff->run("handles", true);
  }
  static void TearDownTestSuite() {
    delete captured;
    delete captureOff;
  }
  void SetUp() override {
    ASSERT_EQ(capturedExit, 0) << captured->readFile("observed.txt");
    ASSERT_EQ(captureOffExit, 0) << captureOff->readFile("observed.txt");
  }
  static GameRun* captured;
  static GameRun* captureOff;
  static int capturedExit, captureOffExit;
};
GameRun* DeviceHandles::captured = nullptr;
GameRun* DeviceHandles::captureOff = nullptr;
int DeviceHandles::capturedExit = -1;
int DeviceHandles::captureOffExit = -1;

TEST_F(DeviceHandles, StateBlockTokensFollowCreationOrderAndReachTheRuntimesBlocks) {
  Observations seen = captured->observations();
  const std::pair<const char*, const char*> cases[] = {
      // A failed block takes no token and leaves the game's as the runtime does (untouched):
      // the next valid one is still 1.
      {"EndStateBlock unbegun", "8876086C token 0"},
      {"CreateStateBlock all", "00000000 token 1"},
      {"EndStateBlock 111111", "00000000 token 2"},
      {"CreateStateBlock pixel", "00000000 token 3"},
      // Token 2's slot goes to the end of the free list.
      {"EndStateBlock 222222", "00000000 token 4"},
      {"EndStateBlock 333333", "00000000 token 5"},
      // Each token applies the runtime block that was made for it.
      {"ApplyStateBlock 222222 ambient", "222222"},
      {"ApplyStateBlock 333333 ambient", "333333"},
      // A deleted token and 0 reach the runtime as 0, which applies nothing.
      {"ApplyStateBlock deleted ambient", "444444"},
      {"ApplyStateBlock zero ambient", "444444"},
  };
  for (const auto& c : cases) EXPECT_EQ(seen.value(c.first), c.second) << c.first;
}

TEST_F(DeviceHandles, ShaderHandlesAreOddAndReusedFirstInFirstOut) {
  Observations seen = captured->observations();
  const std::pair<const char*, const char*> cases[] = {
      {"CreateVertexShader 1", "00000000 handle 1"},
      {"CreateVertexShader 2", "00000000 handle 3"},
      {"CreatePixelShader", "00000000 handle 5"},
      // Handle 1 is deleted, but the next shader gets 7: freed slots queue last.
      {"CreateVertexShader 3", "00000000 handle 7"},
      {"GetVertexShaderFunction 3 size", "20"},
      {"GetVertexShader handle", "7"},
      {"GetPixelShader handle", "5"},
      // Handle 1 comes back only after every other slot (65536 in all) has been taken once.
      {"handle 1 again after", "65533 creations"},
      // A full table answers with a handle that is never in use.
      {"full table handle", "131073"},
      {"reused", "9 5"},
  };
  for (const auto& c : cases) EXPECT_EQ(seen.value(c.first), c.second) << c.first;
}

TEST_F(DeviceHandles, FvfCodesPassThroughUnchanged) {
  Observations seen = captured->observations();
  EXPECT_EQ(seen.value("GetVertexShader fvf handle"), "142");
  EXPECT_EQ(seen.value("SetVertexShader xyzrhw"), "00000000");
  // The runtime drew with the FVF it was given.
  EXPECT_EQ(seen.value("fvf pixel"), "FF0000");
}

TEST_F(DeviceHandles, RecordsCarryTheHandlesTheGameSaw) {
  std::vector<uint8_t> stream;
  ASSERT_TRUE(captured->readStream("comstream.rbq", &stream));
  size_t at = FindCreationRecord(stream, IID_IDirect3DDevice8);
  ASSERT_NE(at, std::string::npos);
  std::vector<uint8_t> present = captured->observations().hex("present");
  ASSERT_GE(present.size(), 12u);
  uint32_t displayFormat;
  std::memcpy(&displayFormat, present.data() + 8, 4);

  ExpectedRecords e;
  e.deviceCreated(IID_IDirect3DDevice8);
  auto ambientBlock = [&](uint32_t ambient) {
    e.rec(Device, 136, "BeginStateBlock").rec(Device, 144).u8(D3DRS_AMBIENT).u32(ambient).rec(Device, 137, "EndStateBlock");
  };
  auto applyAndShow = [&](uint32_t token) {
    e.rec(Device, 138, "ApplyStateBlock").u32(token).rec(Device, 145, "GetRenderState").u8(D3DRS_AMBIENT);
  };
  e.rec(Device, 137, "EndStateBlock unbegun").rec(Device, 141).u8(D3DSBT_ALL);
  ambientBlock(0x111111);
  e.rec(Device, 141).u8(D3DSBT_PIXELSTATE).rec(Device, 140, "DeleteStateBlock").u32(2);
  ambientBlock(0x222222);
  ambientBlock(0x333333);
  e.rec(Device, 144).u8(D3DRS_AMBIENT).u32(0);
  applyAndShow(4);
  applyAndShow(5);
  e.rec(Device, 144).u8(D3DRS_AMBIENT).u32(0x444444);
  applyAndShow(2);
  applyAndShow(0);
  e.rec(Device, 139, "CaptureStateBlock").u32(1);

  for (int i = 0; i < 2; ++i) e.rec(Device, 176, "CreateVertexShader").u8(3).u8(5).u8(0);
  e.rec(Device, 224, "CreatePixelShader").u8(5).rec(Device, 181, "DeleteVertexShader").u32(1);
  e.rec(Device, 176, "CreateVertexShader").u8(3).u8(5).u8(0);
  e.rec(Device, 179, "SetVertexShader").u32(7).rec(Device, 186, "GetVertexShaderFunction").u32(7);
  e.rec(Device, 180, "GetVertexShader");
  e.rec(Device, 227, "SetPixelShader").u32(5).rec(Device, 228).rec(Device, 227).u32(0);
  e.rec(Device, 179, "SetVertexShader fvf").u32(0x142).rec(Device, 180);

  e.rec(Device, 96, "GetBackBuffer").u32(0).u8(0).created(IID_IDirect3DSurface8);
  e.rec(Device, 87, "CreateImageSurface").u16(BackBufferSize).u16(BackBufferSize).u32(displayFormat);
  e.created(IID_IDirect3DSurface8);
  e.rec(Device, 104, "Clear").u32(0).u8(D3DCLEAR_TARGET).u32(0xFF000000);
  e.rec(Device, 144).u8(D3DRS_LIGHTING).u32(0).rec(Device, 144).u8(D3DRS_CULLMODE).u32(D3DCULL_NONE);
  e.rec(Device, 144).u8(D3DRS_ZENABLE).u32(0);
  e.rec(Device, 179, "SetVertexShader xyzrhw").u32(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  e.rec(Device, 68).rec(Device, 166, "DrawPrimitiveUP").u8(D3DPT_TRIANGLELIST).u32(1).u16(20).rec(Device, 69);
  e.rec(Device, 72, "CopyRects").u32(BackBuffer).u32(Image).u32(0);
  e.rec(Image, 267, "LockRect").bytes(std::vector<uint8_t>(16, 0xFF)).u32(D3DLOCK_READONLY).rec(Image, 268);
  e.rec(Image, 18).destroyed(Image).rec(BackBuffer, 18);

  for (int i = 0; i < 65533 + 1; ++i) e.rec(Device, 224, "CreatePixelShader null").u8(0);
  e.rec(Device, 229, "DeletePixelShader").u32(9).rec(Device, 229, "DeletePixelShader").u32(5);
  e.rec(Device, 224, "CreatePixelShader null").u8(0).rec(Device, 224, "CreatePixelShader null").u8(0);
  e.rec(Device, 70, "GetInfo");
  e.rec(Device, 18).destroyed(BackBuffer).destroyed(Device).rec(D3D, 18).destroyed(D3D);
  EXPECT_EQ(e.match(stream, &at), "");
  EXPECT_EQ(at, stream.size()) << "records after the expected ones: " << HexBytes(stream, at, 64);
}

TEST_F(DeviceHandles, CaptureOffChangesNothingTheGameSees) {
  // Same handles, same results, the same pixels.
  EXPECT_EQ(captureOff->observations().compared(), captured->observations().compared());
  EXPECT_EQ(captureOff->readFile("rbq_errors.txt"), "Failed to create comstream file\r\n");
  EXPECT_FALSE(captureOff->exists("bufstream.rbq"));
  EXPECT_FALSE(captureOff->exists("texstream.rbq"));
}

}  // namespace
