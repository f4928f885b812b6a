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
#include "record_scene.h"
#include "replay_run.h"
#include "stream_witness.h"
#include "texture8_replay.h"

namespace {

constexpr uint32_t Device = CaptureWriter::Device;
constexpr uint32_t ManagedPool = 1, FormatArgb = 21, ReadOnly = 0x10;

using Scene = RecordScene;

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
    {"getter_that_hands_out_nothing_here", [](CaptureWriter& w, const Scene& s) {
       w.create(s.texture, GetSurfaceLevelPayload{5});  // a level the texture does not have
     }},
    {"device_that_the_runtime_refuses_here", [](CaptureWriter& w, const Scene&) {
       CreateDevicePayload8 device;
       device.Adapter = 99;  // no such adapter
       device.DeviceType = 1;
       device.BehaviorFlags = 0x20;
       device.Present.BackBufferFormat = 22;
       device.Present.SwapEffect = 3;
       device.Present.Windowed = 1;
       w.create(CaptureWriter::Direct3D, device);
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

class RefusedRecord : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedRecord, ReplayGoesOnAndLaterRecordsFindTheirOwnObjectsAndBytes) {
  TempFolder folder(GetParam().name);
  StreamWitness witness;
  {
    CaptureWriter w(folder.path());
    const Scene scene = StartRecordScene(w);
    GetParam().write(w, scene);
    witness.write(w, Device);
    w.present();
  }
  ReplayRun run(folder.path());
  ExpectReplayWentOn<Texture8Replay, VertexBuffer8Replay, D3DLOCKED_RECT, BYTE*>(run, witness);
}

INSTANTIATE_TEST_SUITE_P(Records, RefusedRecord, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
