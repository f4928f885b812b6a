// Calls that a Direct3D 8 game makes and the capture library records although they draw
// nothing (getters, queries, palettes, private data of surfaces): they replay without ending
// playback, and the references that getters hand out balance with the recorded releases.
#include <d3d8.h>
#include <gtest/gtest.h>

#include "capture_writer.h"
#include "replay_run.h"

namespace {

constexpr uint32_t Device = CaptureWriter::Device;
constexpr uint32_t ManagedPool = 1, FormatArgb = 21;

TEST(QueryCalls, ReplayWithoutEndingPlayback) {
  TempFolder folder("queries");
  uint32_t surface, buffer, processed;
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    surface = w.create(Device, CreateImageSurfacePayload{1024, 768, FormatArgb});
    buffer = w.create(Device, CreateVertexBufferPayload{96, 0, 0x142, ManagedPool});
    processed = w.create(Device, CreateVertexBufferPayload{80, 0, 0x44, 2});  // XYZRHW | DIFFUSE, system memory
    w.record(Device, GetRasterStatusPayload8{});
    w.record(Device, GetGammaRampPayload8{});
    w.record(Device, GetFrontBufferPayload{surface});
    const std::vector<uint8_t> palette = Pattern(1, 1024);
    w.record(Device, SetPaletteEntriesPayload{0, palette.data()});
    w.record(Device, GetPaletteEntriesPayload{0});
    w.record(Device, SetCurrentTexturePalettePayload{0});
    w.record(Device, GetCurrentTexturePalettePayload{});
    w.record(Device, GetVertexShaderPayload{});
    w.record(Device, GetVertexShaderConstantPayload{0, 4});
    w.record(Device, GetVertexShaderDeclarationPayload{1});
    w.record(Device, GetVertexShaderFunctionPayload{1});
    w.record(Device, GetPixelShaderConstantPayload{0, 2});
    w.record(Device, GetPixelShaderFunctionPayload{1});
    w.record(surface, SetPrivateDataPayload{});
    w.record(surface, GetPrivateDataPayload{});
    w.record(surface, FreePrivateDataPayload{});
    w.record(Device, SetVertexShaderPayload8{0x142});
    w.record(Device, SetStreamSourcePayload8{0, buffer, 24});
    w.record(Device, ProcessVerticesPayload{0, 0, 4, processed, 0});
    w.present();
  }
  ReplayRun run(folder.path());
  int frames = 0;
  EXPECT_EQ(run.runToEnd([&] { ++frames; }), 0);
  EXPECT_EQ(frames, 1);
}

// GetStreamSource, GetIndices and GetContainer hand out objects with a reference that the game
// gives back through recorded Releases: once those are replayed the objects die as at capture.
TEST(QueryCalls, GetterReferencesBalanceWithTheRecordedReleases) {
  TempFolder folder("getter_references");
  uint32_t texture, level, back, vertices, indices;
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    texture = w.create(Device, CreateTexturePayload{8, 8, 1, 0, FormatArgb, ManagedPool});
    level = w.create(texture, GetSurfaceLevelPayload{0});
    back = w.create(Device, GetBackBufferPayload8{0, 0});
    vertices = w.create(Device, CreateVertexBufferPayload{64, 0, 0, ManagedPool});
    indices = w.create(Device, CreateIndexBufferPayload{64, 0, 101, ManagedPool});
    w.record(Device, SetStreamSourcePayload8{0, vertices, 16});
    w.record(Device, SetIndicesPayload8{indices, 0});
    w.record(Device, GetStreamSourcePayload{0});
    w.record(Device, GetIndicesPayload{});
    w.record(level, GetContainerPayload{&IID_IDirect3DTexture8});
    w.record(back, GetContainerPayload{&IID_IDirect3DDevice8});  // a surface of no texture: the device
    w.record(Device, SetStreamSourcePayload8{0, 0, 0});
    w.record(Device, SetIndicesPayload8{0, 0});
    for (uint32_t id : {vertices, vertices, indices, indices, level, texture, back}) w.record(id, ReleasePayload{});
    w.present();  // the texture still has the reference of its container getter
    w.record(texture, ReleasePayload{});
    w.record(Device, ReleasePayload{});  // the container getter's
    w.present();
    w.record(Device, ReleasePayload{});  // the game's own
  }
  ReplayRun run(folder.path());
  std::vector<std::vector<bool>> frames;
  ASSERT_EQ(run.runToEnd([&] {
              frames.push_back({run.alive(vertices), run.alive(indices), run.alive(texture), run.alive(Device)});
            }),
            0);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(frames[1], (std::vector<bool>{false, false, false, true}));
  EXPECT_FALSE(run.alive(Device));
}

}  // namespace
