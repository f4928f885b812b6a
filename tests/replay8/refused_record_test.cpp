// Records that the replay goes past, as the game went past them when it ran: calls that Wine's
// real Direct3D 8 refuses here (locks, a creation that nothing names later, a second
// BeginScene, a light never set), locks of levels and faces that the object does not have, and
// bulk bytes that have nowhere to land. Each plays to the end with every stream read to its last
// byte, and a texture and a buffer filled after it hold exactly their own recorded bytes.
#include <d3d8.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include "buffer8_replay.h"
#include "capture_writer.h"
#include "replay_run.h"
#include "texture8_replay.h"

namespace {

constexpr uint32_t Device = CaptureWriter::Device;
constexpr uint32_t ManagedPool = 1, FormatArgb = 21, ReadOnly = 0x10;

// The objects every case starts from.
struct Scene {
  uint32_t texture, cube, buffer, surface, target;
};

Scene StartScene(CaptureWriter& w) {
  w.startDevice();
  Scene s;
  s.texture = w.create(Device, CreateTexturePayload{16, 16, 1, 0, FormatArgb, ManagedPool});
  s.cube = w.create(Device, CreateCubeTexturePayload{8, 1, 0, FormatArgb, ManagedPool});
  s.buffer = w.create(Device, CreateVertexBufferPayload{1024, 0, 0, ManagedPool});
  s.surface = w.create(Device, CreateImageSurfacePayload{8, 8, FormatArgb});
  s.target = w.create(Device, CreateRenderTargetPayload8{8, 8, FormatArgb, 0, FALSE});  // not lockable
  w.present();
  return s;
}

struct RefusedCase {
  const char* name;
  std::function<void(CaptureWriter&, const Scene&)> write;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

const RefusedCase Cases[] = {
    // Locks that the runtime refuses here, whose unlocks still carry the capture's texels.
    {"lock_of_a_render_target_that_is_not_lockable", [](CaptureWriter& w, const Scene& s) {
       w.record(s.target, SurfaceLockRectPayload{NullStructureRecord, 0});
       w.record(s.target, SurfaceUnlockRectPayload{});
       w.texels(Pattern(11, 8 * 8 * 4));
     }},
    {"rectangle_of_a_lock_outside_the_level", [](CaptureWriter& w, const Scene& s) {
       const std::vector<uint8_t> rect = RectRecord(8, 8, 32, 32);
       w.record(s.texture, TextureLockRectPayload{0, rect.data(), 0});
       w.record(s.texture, TextureUnlockRectPayload{0});  // the capture measures no texels for it
     }},
    {"second_lock_while_the_first_is_pending", [](CaptureWriter& w, const Scene& s) {
       w.record(s.texture, TextureLockRectPayload{0, NullStructureRecord, 0});
       w.record(s.texture, TextureLockRectPayload{0, NullStructureRecord, 0});
       w.record(s.texture, TextureUnlockRectPayload{0});
       w.texels(Pattern(12, 16 * 16 * 4));  // the first lock's region
     }},
    {"read_only_lock_that_is_refused", [](CaptureWriter& w, const Scene& s) {
       w.record(s.target, SurfaceLockRectPayload{NullStructureRecord, ReadOnly});
       w.record(s.target, SurfaceUnlockRectPayload{});
     }},
    // Levels and faces that the object does not have: the runtime refuses them, as at capture.
    {"lock_of_a_level_beyond_the_texture", [](CaptureWriter& w, const Scene& s) {
       w.record(s.texture, TextureLockRectPayload{1, NullStructureRecord, 0});
       w.record(s.texture, TextureUnlockRectPayload{1});
     }},
    {"unlock_of_a_level_beyond_the_texture", [](CaptureWriter& w, const Scene& s) {
       w.record(s.texture, TextureUnlockRectPayload{9});
     }},
    {"lock_of_a_cube_face_above_five", [](CaptureWriter& w, const Scene& s) {
       w.record(s.cube, CubeTextureLockRectPayload{6, 0, NullStructureRecord, 0});
       w.record(s.cube, CubeTextureUnlockRectPayload{6, 0});
     }},
    // Buffer bytes that have nowhere to land leave the buffer stream unused.
    {"unlock_with_bytes_and_no_lock", [](CaptureWriter& w, const Scene& s) {
       const std::vector<uint8_t> data = Pattern(5, 16);
       w.record(s.buffer, UnlockPayload{0, 16, data.data()});
     }},
    {"unlock_with_more_than_its_lock", [](CaptureWriter& w, const Scene& s) {
       const std::vector<uint8_t> data = Pattern(6, 40);
       w.record(s.buffer, LockPayload{16, 32, 0});
       w.record(s.buffer, UnlockPayload{0, 40, data.data()});
     }},
    {"unlock_with_bytes_past_its_lock", [](CaptureWriter& w, const Scene& s) {
       const std::vector<uint8_t> data = Pattern(7, 32);
       w.record(s.buffer, LockPayload{0, 32, 0});
       w.record(s.buffer, UnlockPayload{8, 32, data.data()});
     }},
    {"unlock_with_bytes_after_a_read_only_lock", [](CaptureWriter& w, const Scene& s) {
       const std::vector<uint8_t> data = Pattern(8, 16);
       w.record(s.buffer, LockPayload{0, 0, ReadOnly});
       w.record(s.buffer, UnlockPayload{0, 16, data.data()});
     }},
    // Device calls that the runtime refuses.
    {"creation_that_nothing_names_later", [](CaptureWriter& w, const Scene&) {
       w.create(Device, CreateTexturePayload{16, 16, 1, 0, 0x7FFFFFFF, ManagedPool});
     }},
    {"second_begin_scene", [](CaptureWriter& w, const Scene&) {
       w.record(Device, BeginScenePayload{});
       w.record(Device, BeginScenePayload{});
       w.record(Device, EndScenePayload{});
     }},
    {"light_never_set", [](CaptureWriter& w, const Scene&) { w.record(Device, GetLightPayload{7}); }},
    {"vertex_shader_of_tokens_that_are_none", [](CaptureWriter& w, const Scene&) {
       const uint32_t declaration[] = {0xFFFFFFFFu};
       const uint32_t function[] = {0x12345678u, 0xFFFF};
       w.record(Device, CreateVertexShaderPayload8{1, 2, 0, declaration, function});
       w.record(Device, SetVertexShaderPayload8{1});  // the emulated handle of the first shader
       w.record(Device, SetVertexShaderPayload8{0x142});
     }},
};

// After the case: a texture and a buffer made and filled, whose real contents tell whether each
// later record found its own object and bytes.
struct Witness {
  uint32_t texture, buffer;
  std::vector<uint8_t> texels, bytes;
};

Witness WriteWitness(CaptureWriter& w) {
  Witness witness;
  witness.texels = Pattern(21, 4 * 4 * 4);
  witness.bytes = Pattern(22, 64);
  witness.texture = w.create(Device, CreateTexturePayload{4, 4, 1, 0, FormatArgb, ManagedPool});
  w.record(witness.texture, TextureLockRectPayload{0, NullStructureRecord, 0});
  w.record(witness.texture, TextureUnlockRectPayload{0});
  w.texels(witness.texels);
  witness.buffer = w.create(Device, CreateVertexBufferPayload{64, 0, 0, ManagedPool});
  w.record(witness.buffer, LockPayload{0, 0, 0});
  w.record(witness.buffer, UnlockPayload{0, 64, witness.bytes.data()});
  return witness;
}

std::vector<uint8_t> RealTexels(IDirect3DTexture8* texture) {
  std::vector<uint8_t> texels;
  D3DLOCKED_RECT locked;
  if (FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) return texels;
  for (int row = 0; row < 4; ++row) {
    const uint8_t* bits = static_cast<const uint8_t*>(locked.pBits) + row * locked.Pitch;
    texels.insert(texels.end(), bits, bits + 16);
  }
  texture->UnlockRect(0);
  return texels;
}

std::vector<uint8_t> RealBytes(IDirect3DVertexBuffer8* buffer) {
  BYTE* bits = nullptr;
  if (FAILED(buffer->Lock(0, 0, &bits, D3DLOCK_READONLY))) return {};
  std::vector<uint8_t> bytes(bits, bits + 64);
  buffer->Unlock();
  return bytes;
}

class RefusedRecord : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedRecord, ReplayGoesOnAndLaterRecordsFindTheirOwnObjectsAndBytes) {
  TempFolder folder(GetParam().name);
  Witness witness;
  {
    CaptureWriter w(folder.path());
    const Scene scene = StartScene(w);
    GetParam().write(w, scene);
    witness = WriteWitness(w);
    w.present();
  }
  ReplayRun run(folder.path());
  ASSERT_TRUE(run.opened());
  int frames = 0;
  EXPECT_EQ(run.runToEnd([&] { ++frames; }), 0);
  EXPECT_EQ(frames, 2) << "both frames were presented";
  EXPECT_TRUE(run.consumed(COMMAND_STREAM));
  EXPECT_TRUE(run.consumed(BUFFER_STREAM)) << "every buffer-stream byte left the stream";
  EXPECT_TRUE(run.consumed(TEXTURE_STREAM)) << "every texel left the stream";
  auto* texture = run.object<Texture8Replay>(witness.texture);
  auto* buffer = run.object<VertexBuffer8Replay>(witness.buffer);
  ASSERT_NE(texture, nullptr) << "the witness texture has the id it had at capture";
  ASSERT_NE(buffer, nullptr) << "the witness buffer has the id it had at capture";
  EXPECT_EQ(RealTexels(texture->texture()), witness.texels);
  EXPECT_EQ(RealBytes(buffer->buffer()), witness.bytes);
}

INSTANTIATE_TEST_SUITE_P(Records, RefusedRecord, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
