// Records that a replay cannot follow end playback with a failure, never with a crash or a write
// outside a buffer: codes an object does not take, payloads cut by the end of the stream, ids
// that name no object of the kind the call needs (among them one whose creation the runtime
// refused here), and bulk bytes that the buffer or texture stream does not hold.
#include <d3d8.h>
#include <gtest/gtest.h>

#include <functional>
#include "capture_writer.h"
#include "record_scene.h"
#include "replay_run.h"

namespace {

constexpr uint32_t Device = CaptureWriter::Device, Direct3D = CaptureWriter::Direct3D;
constexpr uint32_t ManagedPool = 1, FormatArgb = 21;

using Scene = RecordScene;

void U32(CaptureWriter& w, uint32_t v) { w.commandBytes(&v, 4); }

struct DamageCase {
  const char* name;
  std::function<void(CaptureWriter&, const Scene&)> write;
  bool endsTheStream = false;  // nothing may follow the damage
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

const DamageCase Cases[] = {
    // Codes without a handler.
    {"unimplemented_swap_chain", [](CaptureWriter& w, const Scene&) {
       w.header(Device, CmdCreateAdditionalSwapChain);
       w.commandBytes(Pattern(1, 52).data(), 52);
     }},
    {"unimplemented_indexed_user_draw", [](CaptureWriter& w, const Scene&) { w.header(Device, CmdDrawIndexedPrimitiveUP); }},
    {"direct3d9_code_on_the_device", [](CaptureWriter& w, const Scene&) { w.header(Device, CmdSetFVF); U32(w, 0x142); }},
    {"code_beyond_every_table", [](CaptureWriter& w, const Scene&) { w.header(Device, 300); }},
    {"direct3d9_code_on_the_top_object", [](CaptureWriter& w, const Scene&) {
       w.header(Direct3D, CmdCheckDeviceFormatConversion);
       w.commandBytes(Pattern(2, 13).data(), 13);
     }},
    {"device_code_on_the_top_object", [](CaptureWriter& w, const Scene&) { w.header(Direct3D, CmdBeginScene); }},
    {"direct3d9_mip_filter_on_a_texture", [](CaptureWriter& w, const Scene& s) {
       w.header(s.texture, CmdSetAutoGenFilterType);
       w.commandBytes("\x02", 1);
     }},
    {"priority_on_a_surface", [](CaptureWriter& w, const Scene& s) { w.record(s.surface, SetPriorityPayload{3}); }},
    {"buffer_lock_form_on_a_texture", [](CaptureWriter& w, const Scene& s) { w.record(s.texture, LockPayload{0, 16, 0}); }},
    // Cut and misdirected records.
    {"payload_cut_by_the_end", [](CaptureWriter& w, const Scene&) {
       w.header(Device, CmdSetRenderState);
       w.commandBytes("\x8b\x01", 2);
     }, true},
    {"record_on_an_id_nobody_has", [](CaptureWriter& w, const Scene&) { w.record(99, AddRefPayload{}); }},
    {"texture_where_a_vertex_buffer_belongs", [](CaptureWriter& w, const Scene& s) {
       w.record(Device, SetStreamSourcePayload8{0, s.texture, 16});
     }},
    {"vertex_buffer_where_a_texture_belongs", [](CaptureWriter& w, const Scene& s) {
       w.record(Device, SetTexturePayload{0, s.buffer});
     }},
    {"top_object_where_a_surface_belongs", [](CaptureWriter& w, const Scene&) {
       w.record(Device, SetRenderTargetPayload8{Direct3D, 0});
     }},
    {"texture_where_a_surface_belongs", [](CaptureWriter& w, const Scene& s) {
       w.record(Device, CopyRectsPayload{s.texture, s.surface, 0, nullptr, nullptr});
     }},
    // Bulk bytes that are missing.
    {"texture_stream_ends_inside_an_unlock", [](CaptureWriter& w, const Scene& s) {
       w.record(s.texture, TextureLockRectPayload{0, NullStructureRecord, 0});
       w.record(s.texture, TextureUnlockRectPayload{0});
       w.texels(Pattern(3, 16 * 4 * 5));  // five rows of sixteen
     }},
    {"buffer_stream_ends_inside_an_unlock", [](CaptureWriter& w, const Scene& s) {
       w.record(s.buffer, LockPayload{0, 0, 0});
       w.header(s.buffer, CmdUnlock);
       U32(w, 0);
       U32(w, 1024);
       w.bufferBytes(Pattern(4, 100));
     }},
    {"user_pointer_vertices_missing", [](CaptureWriter& w, const Scene&) {
       w.header(Device, CmdDrawPrimitiveUP);
       w.commandBytes("\x04\x01\x00\x00\x00\x14\x00", 7);  // one triangle of stride 20: 60 bytes
       w.bufferBytes(Pattern(9, 20));
     }},
    {"shader_tokens_missing", [](CaptureWriter& w, const Scene&) {
       w.header(Device, CmdCreatePixelShader8);
       w.commandBytes("\x06", 1);
     }},
    // A creation that the capture made (its creation record follows) and the runtime refuses
    // here: its id stays empty, and the first record that names it cannot be replayed.
    {"object_whose_creation_the_runtime_refused", [](CaptureWriter& w, const Scene&) {
       const uint32_t texture = w.create(Device, CreateTexturePayload{16, 16, 1, 0, 0x7FFFFFFF, ManagedPool});
       w.record(Device, SetTexturePayload{0, texture});
     }},
};

class DamagedRecord : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecord, EndsPlaybackWithAFailure) {
  TempFolder folder(GetParam().name);
  {
    CaptureWriter w(folder.path());
    const Scene scene = StartRecordScene(w);
    GetParam().write(w, scene);
    if (!GetParam().endsTheStream) w.present();  // never reached
  }
  ReplayRun run(folder.path());
  int frames = 0;
  EXPECT_LT(run.runToEnd([&] { ++frames; }), 0);
  EXPECT_EQ(frames, 1) << "the failure comes at the damaged record";
}

INSTANTIATE_TEST_SUITE_P(Records, DamagedRecord, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

}  // namespace
