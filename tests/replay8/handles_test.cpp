// Recorded shader handles and state-block tokens are the capture library's emulated ones; the
// replay's tables, fed in the same order with the same first-in first-out reuse, must turn each
// into the real handle of the very object that the game meant. Observed on the real device
// between frames.
#include <d3d8.h>
#include <gtest/gtest.h>

#include <vector>
#include "capture_writer.h"
#include "device8_replay.h"
#include "replay_run.h"

namespace {

constexpr uint32_t Device = CaptureWriter::Device;
constexpr DWORD Dst = 0x80000000u, Src = 0x80000000u | D3DVS_NOSWIZZLE;

// A valid shader whose length tells it apart: a comment of `commentTokens` DWORDs after the
// version, then mov oPos, v0 (or mov r0, v0 for a pixel shader).
std::vector<DWORD> ShaderTokens(bool pixel, uint32_t commentTokens) {
  std::vector<DWORD> tokens = {pixel ? D3DPS_VERSION(1, 1) : D3DVS_VERSION(1, 1),
                               static_cast<DWORD>(D3DSIO_COMMENT | (commentTokens << 16))};
  for (uint32_t i = 0; i < commentTokens; ++i) tokens.push_back(0x20202020u + i);
  tokens.push_back(D3DSIO_MOV);
  tokens.push_back(pixel ? Dst | D3DSPR_TEMP | D3DSP_WRITEMASK_ALL : Dst | D3DSPR_RASTOUT | D3DSP_WRITEMASK_ALL);
  tokens.push_back(Src | D3DSPR_INPUT | 0);
  tokens.push_back(pixel ? D3DPS_END() : D3DVS_END());
  return tokens;
}

const DWORD Declaration[] = {D3DVSD_STREAM(0), D3DVSD_REG(0, D3DVSDT_FLOAT3), D3DVSD_END()};

void CreateVertexShader(CaptureWriter& w, const std::vector<DWORD>& function) {
  w.record(Device, CreateVertexShaderPayload8{3, static_cast<uint32_t>(function.size()), 0, Declaration, function.data()});
}

DWORD FunctionBytes(IDirect3DDevice8* device, DWORD handle, bool pixel) {
  DWORD size = 0;
  if (pixel)
    device->GetPixelShaderFunction(handle, nullptr, &size);
  else
    device->GetVertexShaderFunction(handle, nullptr, &size);
  return size;
}

TEST(ReplayHandles, ShaderHandlesReachTheShadersTheGameMeant) {
  TempFolder folder("shaders");
  const std::vector<DWORD> a = ShaderTokens(false, 1), b = ShaderTokens(false, 2), c = ShaderTokens(true, 3),
                           d = ShaderTokens(false, 4);
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    CreateVertexShader(w, a);  // 1
    CreateVertexShader(w, b);  // 3
    w.record(Device, CreatePixelShaderPayload{static_cast<uint32_t>(c.size()), c.data()});  // 5
    w.record(Device, DeleteVertexShaderPayload{1});
    CreateVertexShader(w, d);  // 7: a freed slot comes back only after every other one
    w.record(Device, SetVertexShaderPayload8{3});
    w.present();
    w.record(Device, SetVertexShaderPayload8{7});
    w.present();
    w.record(Device, SetPixelShaderPayload8{5});
    w.present();
    w.record(Device, SetVertexShaderPayload8{0x142});  // an FVF code passes unchanged
    w.present();
  }
  ReplayRun run(folder.path());
  std::vector<DWORD> vertexBytes, pixelBytes, vertexHandles;
  ASSERT_EQ(run.runToEnd([&] {
              IDirect3DDevice8* device = run.device()->real();
              DWORD vertex = 0, pixel = 0;
              device->GetVertexShader(&vertex);
              device->GetPixelShader(&pixel);
              vertexHandles.push_back(vertex);
              vertexBytes.push_back(FunctionBytes(device, vertex, false));
              pixelBytes.push_back(pixel ? FunctionBytes(device, pixel, true) : 0);
            }),
            0);
  ASSERT_EQ(vertexBytes.size(), 4u);
  EXPECT_EQ(vertexBytes[0], b.size() * 4);
  EXPECT_EQ(vertexBytes[1], d.size() * 4);
  EXPECT_EQ(pixelBytes[2], c.size() * 4);
  EXPECT_EQ(vertexHandles[3], 0x142u);
}

constexpr uint32_t Ambient = D3DRS_AMBIENT;

void AmbientBlock(CaptureWriter& w, uint32_t colour) {
  w.record(Device, BeginStateBlockPayload{});
  w.record(Device, SetRenderStatePayload{Ambient, colour});
  w.record(Device, EndStateBlockPayload{});
}

TEST(ReplayHandles, StateBlockTokensReachTheBlocksTheGameMeant) {
  TempFolder folder("stateblocks");
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    AmbientBlock(w, 0x11);  // token 1
    AmbientBlock(w, 0x22);  // token 2
    w.record(Device, DeleteStateBlockPayload{1});
    AmbientBlock(w, 0x33);  // token 3, not 1
    w.record(Device, SetRenderStatePayload{Ambient, 0});
    w.record(Device, ApplyStateBlockPayload{2});
    w.present();
    w.record(Device, ApplyStateBlockPayload{3});
    w.present();
    w.record(Device, ApplyStateBlockPayload{1});  // deleted: reaches the device as 0
    w.present();
    w.record(Device, SetRenderStatePayload{Ambient, 0x44});
    w.record(Device, CaptureStateBlockPayload{2});  // block 2 now holds 0x44
    w.record(Device, SetRenderStatePayload{Ambient, 0});
    w.record(Device, ApplyStateBlockPayload{2});
    w.present();
  }
  ReplayRun run(folder.path());
  std::vector<DWORD> ambient;
  ASSERT_EQ(run.runToEnd([&] {
              DWORD value = 0;
              run.device()->real()->GetRenderState(D3DRS_AMBIENT, &value);
              ambient.push_back(value);
            }),
            0);
  EXPECT_EQ(ambient, (std::vector<DWORD>{0x22, 0x33, 0x33, 0x44}));
}

}  // namespace
