// Records that the replay goes past, as the game went past them when it ran: calls that Wine's
// real Direct3D 9 refuses here (locks of default-pool textures and volume textures and of a
// render target that is not lockable, an indexed draw without indices, a light never set, a
// second BeginScene, creations that nothing names later). Each plays to the end with every stream
// read to its last byte, and a texture and a buffer filled after it hold exactly their own
// recorded bytes. A creation that the runtime refuses and that a later record names ends
// playback there.
#include <d3d9.h>
#include <gtest/gtest.h>

#include <vector>
#include "buffer9_replay.h"
#include "capture_writer9.h"
#include "replay9_run.h"
#include "stream_witness.h"
#include "test_files.h"
#include "texture9_replay.h"

namespace {

constexpr uint32_t Device = CaptureWriter9::Device;
constexpr int32_t Failure = static_cast<int32_t>(0x80004005u);

std::vector<uint8_t> Bytes(uint32_t seed, uint32_t count) { return StreamWitness::Filler(seed, count); }

struct RefusedCase {
  const char* name;
  void (*write)(CaptureWriter9& w);
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

const RefusedCase Cases[] = {
    {"lock_of_a_default_pool_texture", [](CaptureWriter9& w) {
       const uint32_t texture =
           w.create(Device, CreateTexturePayload{16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT});
       w.record(texture, TextureLockRectPayload{0, NullStructureRecord, 0});
       w.record(texture, TextureUnlockRectPayload{0});
       w.texels(Bytes(1, 16 * 16 * 4));
     }},
    {"lock_of_a_default_pool_volume_texture", [](CaptureWriter9& w) {
       const uint32_t texture =
           w.create(Device, CreateVolumeTexturePayload{8, 8, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT});
       w.record(texture, VolumeTextureLockBoxPayload{0, NullStructureRecord, 0});
       w.record(texture, VolumeTextureUnlockBoxPayload{0});
       w.texels(Bytes(2, 8 * 8 * 4 * 4));
     }},
    {"lock_of_a_render_target_that_is_not_lockable", [](CaptureWriter9& w) {
       const uint32_t target = w.create(Device, CreateRenderTargetPayload9{8, 8, D3DFMT_A8R8G8B8, 0, 0, FALSE});
       w.record(target, SurfaceLockRectPayload{NullStructureRecord, 0});
       w.record(target, SurfaceUnlockRectPayload{});
       w.texels(Bytes(3, 8 * 8 * 4));
     }},
    {"refused_lock_that_the_game_never_unlocks", [](CaptureWriter9& w) {
       const uint32_t texture =
           w.create(Device, CreateTexturePayload{16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT});
       w.record(texture, TextureLockRectPayload{0, NullStructureRecord, 0});
     }},
    {"indexed_draw_without_indices", [](CaptureWriter9& w) {
       w.record(Device, SetFVFPayload{D3DFVF_XYZRHW | D3DFVF_DIFFUSE});
       w.header(Device, CmdBeginScene);
       w.record(Device, DrawIndexedPrimitivePayload9{D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1});
       w.header(Device, CmdEndScene);
     }},
    {"light_never_set", [](CaptureWriter9& w) { w.record(Device, GetLightPayload{7}); }},
    {"second_begin_scene", [](CaptureWriter9& w) {
       w.header(Device, CmdBeginScene);
       w.header(Device, CmdBeginScene);
       w.header(Device, CmdEndScene);
     }},
    {"creations_that_nothing_names_later", [](CaptureWriter9& w) {
       w.create(Device, CreateTexturePayload{16, 16, 1, 0, 0x7FFFFFFF, D3DPOOL_MANAGED});
       const uint32_t noShader[] = {0x12345678u, 0x0000FFFFu};
       w.create(Device, CreateVertexShaderPayload9{2, noShader});
     }},
};

class RefusedRecord9 : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedRecord9, ReplayGoesOnAndLaterRecordsFindTheirOwnObjectsAndBytes) {
  TempFolder folder(std::string("refused9_") + GetParam().name);
  StreamWitness witness;
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    w.present();
    GetParam().write(w);
    witness.write(w, Device);
    w.present();
  }
  Replay9Run run(folder.path());
  ExpectReplayWentOn<Texture9Replay, VertexBuffer9Replay, D3DLOCKED_RECT, void*>(run, witness);
}

INSTANTIATE_TEST_SUITE_P(Records, RefusedRecord9, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// A shader whose creation the capture recorded and the runtime refuses here: its id is taken, and
// the record that binds it cannot be replayed, so playback ends there, before the frame's end.
TEST(RefusedCreation9, ARecordThatNamesTheMissingObjectEndsPlayback) {
  TempFolder folder("refused9_shader_named");
  uint32_t shader = 0, after = 0;
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    w.present();
    const uint32_t noShader[] = {0x12345678u, 0x0000FFFFu};
    shader = w.create(Device, CreateVertexShaderPayload9{2, noShader});
    after = w.create(Device, CreateVertexBufferPayload{64, 0, 0, D3DPOOL_MANAGED});
    w.record(Device, SetVertexShaderPayload9{shader});
    w.present();
  }
  Replay9Run run(folder.path());
  ASSERT_EQ(run.step(), 1);
  EXPECT_EQ(run.runToEnd(), Failure);
  EXPECT_FALSE(run.alive(shader));
  EXPECT_NE(run.object<VertexBuffer9Replay>(after), nullptr) << "the next object kept its id";
}

}  // namespace
