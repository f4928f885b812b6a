// The Direct3D 9 replay objects on captures that the tests write record by record, replayed on
// Wine's real Direct3D 9: shader bindings and lifetimes, declarations and state blocks that stay
// registered, state-block creations that take no id, surface hand-outs, calls that Direct3D 9
// adds to textures and surfaces, payloads read exactly as far as they reach, and the codes
// that end playback.
#include <d3d9.h>
#include <d3dx9.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include "assembled_shader.h"
#include "capture_writer9.h"
#include "device9_replay.h"
#include "replay9_run.h"
#include "shader9_replay.h"
#include "state_block9_replay.h"
#include "surface9_replay.h"
#include "test_files.h"
#include "texture9_replay.h"
#include "vertex_declaration9_replay.h"

namespace {

// Each test writes a short capture into a temporary folder, replays it, then checks which replay
// objects are registered, what counts they hold and how playback ended. The writer's create
// returns the id that a creation takes in the capture, while record and header write calls that
// take none, so ids that drift in the replay show up as wrong or missing objects. The writer sits
// in an inner block, so it is destroyed before Replay9Run opens the folder. A step gives 1 for a
// replayed frame, the first being the device's start, and 0 at the end.
constexpr uint32_t Device = CaptureWriter9::Device;
// E_FAIL as a signed number, the form in which runToEnd returns it.
constexpr int32_t Failure = static_cast<int32_t>(0x80004005u);

int32_t Count(ReplayObject* object) { return object->referenceCount(); }

// The tokens are static, so the shader is assembled once and the pointer in the payload stays
// valid. Two calls still write two creations and give two ids for the same code.
uint32_t CreateVertexShader(CaptureWriter9& w) {
  static const std::vector<DWORD> tokens = AssembleShader("vs_1_1\ndcl_position v0\nmov oPos, v0\n");
  CreateVertexShaderPayload9 p;
  p.FunctionTokenCount = static_cast<uint32_t>(tokens.size());
  p.Function = tokens.data();
  return w.create(Device, p);
}

uint32_t CreatePixelShader(CaptureWriter9& w) {
  static const std::vector<DWORD> tokens = AssembleShader("ps_2_0\ndef c0, 1.0, 0.0, 0.0, 1.0\nmov oC0, c0\n");
  CreatePixelShaderPayload p;
  p.FunctionTokenCount = static_cast<uint32_t>(tokens.size());
  p.Function = tokens.data();
  return w.create(Device, p);
}

// The payload keeps the address of iid, so the GUID must live until the payload is recorded; the
// IID_ constants do.
QueryInterfacePayload Query(const GUID& iid) {
  QueryInterfacePayload p;
  p.Riid = &iid;
  return p;
}

TEST(Shader9Replay, ABoundShaderStaysRegisteredUntilTheDeviceBindsAnother) {
  TempFolder folder("bound_shader");
  uint32_t first = 0, second = 0;
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    first = CreateVertexShader(w);
    second = CreateVertexShader(w);
    w.record(Device, SetVertexShaderPayload9{first});
    // Creation counts 1 and the binding adds 1, so this release leaves 1, held by the device
    // alone.
    w.record(first, ReleasePayload{});
    w.present();
    // Rebinding must not let the count touch 0: dropping the old reference before taking the new
    // one would destroy the shader while it is being bound.
    w.record(Device, SetVertexShaderPayload9{first});  // only the binding holds it now
    w.present();
    w.record(Device, SetVertexShaderPayload9{second});
    w.present();
  }
  Replay9Run run(folder.path());
  ASSERT_EQ(run.step(), 1);  // the device
  ASSERT_EQ(run.step(), 1);
  ASSERT_NE(run.object<VertexShader9Replay>(first), nullptr) << "released by the game, held by the binding";
  EXPECT_EQ(Count(run.object<VertexShader9Replay>(first)), 1);
  EXPECT_EQ(run.device()->boundVertexShader(), run.object<VertexShader9Replay>(first));
  ASSERT_EQ(run.step(), 1);
  ASSERT_NE(run.object<VertexShader9Replay>(first), nullptr) << "set again while only the binding held it";
  ASSERT_EQ(run.step(), 1);
  EXPECT_FALSE(run.alive(first));
  ASSERT_NE(run.object<VertexShader9Replay>(second), nullptr);
  // One reference from the creation, which no record releases, and one from the binding.
  EXPECT_EQ(Count(run.object<VertexShader9Replay>(second)), 2);
  EXPECT_EQ(run.step(), 0);
}

TEST(Shader9Replay, QueriesChangeTheCountOnlyWhenAnsweredAndTheReleaseGivesItBack) {
  TempFolder folder("shader_query");
  uint32_t shader = 0;
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    shader = CreatePixelShader(w);
    // A pixel shader does not answer for the texture interface, so the count stays 1. The accepted
    // query in the next frame makes it 2, and the release brings it back to 1; the presents
    // between them let the run stop and look at each count.
    w.record(shader, Query(IID_IDirect3DTexture9));  // refused
    w.present();
    w.record(shader, Query(IID_IDirect3DPixelShader9));
    w.present();
    w.record(shader, ReleasePayload{});
    w.header(shader, CmdGetFunction);
    w.present();
  }
  Replay9Run run(folder.path());
  ASSERT_EQ(run.step(), 1);
  ASSERT_EQ(run.step(), 1);
  EXPECT_EQ(Count(run.object<PixelShader9Replay>(shader)), 1);
  ASSERT_EQ(run.step(), 1);
  EXPECT_EQ(Count(run.object<PixelShader9Replay>(shader)), 2);
  ASSERT_EQ(run.step(), 1);
  EXPECT_EQ(Count(run.object<PixelShader9Replay>(shader)), 1);
  EXPECT_EQ(run.step(), 0);
}

TEST(Device9Replay, TheLastReleaseGivesBackTheBindingsAndShaderGetDeviceCountsOnTheDevice) {
  TempFolder folder("device_release");
  uint32_t shader = 0;
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    shader = CreateVertexShader(w);
    w.record(Device, SetVertexShaderPayload9{shader});
    w.record(shader, ReleasePayload{});
    // This takes the device's count from 1 to 2, and the release after it back to 1. Were it not
    // counted, that release would destroy the device in the middle of the frame.
    w.header(shader, CmdGetDevice);
    w.record(Device, ReleasePayload{});  // the game gives back what GetDevice handed out
    w.present();
    // No present follows, so the step that replays this release reaches the end of the capture and
    // returns 0.
    w.record(Device, ReleasePayload{});
  }
  Replay9Run run(folder.path());
  ASSERT_EQ(run.step(), 1);
  ASSERT_EQ(run.step(), 1);
  ASSERT_TRUE(run.alive(Device));
  EXPECT_EQ(Count(run.device()), 1);
  EXPECT_TRUE(run.alive(shader));
  EXPECT_EQ(run.step(), 0);
  EXPECT_FALSE(run.alive(Device));
  EXPECT_FALSE(run.alive(shader)) << "the binding went with the device";
}

TEST(Declaration9Replay, DeclarationsAndStateBlocksStayRegisteredThroughTheirReleases) {
  TempFolder folder("declaration_state_block");
  uint32_t declaration = 0, block = 0;
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    const D3DVERTEXELEMENT9 elements[2] = {
        {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
    // The count of 2 includes the end marker.
    declaration = w.create(Device, CreateVertexDeclarationPayload{2, elements});
    w.record(Device, SetVertexDeclarationPayload{declaration});
    w.record(declaration, AddRefPayload{});
    w.record(declaration, ReleasePayload{});
    w.header(declaration, CmdGetDeclaration);
    block = w.create(Device, CreateStateBlockPayload{D3DSBT_ALL});
    w.header(block, CmdCapture);
    w.record(block, AddRefPayload{});
    w.record(block, ReleasePayload{});
    w.header(block, CmdApply);
    w.header(block, CmdGetDevice);
    // Gives back the reference that the block's GetDevice took. The device has to survive this,
    // because the bound declaration is read from it below.
    w.record(Device, ReleasePayload{});
    w.present();
  }
  Replay9Run run(folder.path());
  ASSERT_EQ(run.step(), 1);
  ASSERT_EQ(run.step(), 1);
  ASSERT_NE(run.object<VertexDeclaration9Replay>(declaration), nullptr);
  EXPECT_EQ(run.device()->boundDeclaration(), run.object<VertexDeclaration9Replay>(declaration));
  ASSERT_NE(run.object<StateBlock9Replay>(block), nullptr);
  EXPECT_NE(run.object<StateBlock9Replay>(block)->stateBlock(), nullptr);
  EXPECT_EQ(run.step(), 0);
  // Bytes left in the stream would mean that a payload was read short of its end.
  EXPECT_TRUE(run.consumed(BUFFER_STREAM));
}

// An invalid call failed at capture too and took no id there: the next object keeps its id.
TEST(StateBlock9Replay, InvalidCreationsTakeNoId) {
  TempFolder folder("state_block_ids");
  uint32_t texture = 0;
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    w.header(Device, CmdEndStateBlock);                   // no BeginStateBlock before it
    w.record(Device, CreateStateBlockPayload{9});         // no such type
    texture = w.create(Device, CreateTexturePayload{8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED});
    w.record(texture, GetLevelDescPayload{0});
    w.present();
  }
  Replay9Run run(folder.path());
  ASSERT_EQ(run.step(), 1);
  ASSERT_EQ(run.step(), 1);
  // The device is object 2, so the first creation after it is 3. Had one of the refused calls used
  // up an id in the replay, the texture would sit at 4 and the next id would be 5.
  EXPECT_EQ(texture, 3u);
  EXPECT_NE(run.object<Texture9Replay>(texture), nullptr);
  EXPECT_EQ(run.table().nextId(), texture + 1);
}

// Creating calls that failed at capture (no creation record follows them) but succeed here, on
// another machine or driver: what they make takes no id, so every later record names the object
// it named at capture, and goes back at once.
TEST(Uncreated9AtCapture, WhatSucceedsOnlyHereTakesNoIdAndIsGivenBack) {
  TempFolder folder("uncreated9");
  uint32_t surface = 0, texture = 0;
  D3DPRESENT_PARAMETERS started = {};  // the device of startDevice
  started.BackBufferWidth = started.BackBufferHeight = 64;
  started.BackBufferFormat = D3DFMT_X8R8G8B8;
  started.BackBufferCount = 1;
  started.SwapEffect = D3DSWAPEFFECT_COPY;
  started.Windowed = TRUE;
  started.EnableAutoDepthStencil = TRUE;
  started.AutoDepthStencilFormat = D3DFMT_D24S8;
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    CreateDevicePayload9 device;  // a second device, refused at capture
    device.DeviceType = D3DDEVTYPE_HAL;
    device.BehaviorFlags = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    device.Present.BackBufferWidth = device.Present.BackBufferHeight = 32;
    device.Present.BackBufferFormat = D3DFMT_X8R8G8B8;
    device.Present.BackBufferCount = 1;
    device.Present.SwapEffect = D3DSWAPEFFECT_COPY;
    device.Present.Windowed = 1;
    w.record(CaptureWriter9::Direct3D, device);
    // In the default pool, which a Reset finds still alive unless it went back.
    w.record(Device, CreateOffscreenPlainSurfacePayload{16, 16, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT});
    w.record(Device, CreateTexturePayload{16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT});
    w.record(Device, CreateStateBlockPayload{D3DSBT_ALL});
    w.header(Device, CmdEndStateBlock);
    const D3DVERTEXELEMENT9 elements[2] = {
        {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
    w.record(Device, CreateVertexDeclarationPayload{2, elements});
    w.record(Device, GetBackBufferPayload9{0, 0, D3DBACKBUFFER_TYPE_MONO});  // a getter that failed at capture
    // Objects in system memory and in the managed pool do not stand in the way of a Reset, so
    // these two may stay alive through it and be checked afterwards.
    surface = w.create(Device, CreateOffscreenPlainSurfacePayload{8, 8, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM});
    texture = w.create(Device, CreateTexturePayload{4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED});
    w.present();
    w.record(Device, ResetPayload9{&started});
    w.present();
  }
  Replay9Run run(folder.path());
  ASSERT_EQ(run.runToEnd(), 0) << "a Reset fails while an object of the default pool is alive";
  EXPECT_EQ(surface, Device + 1);
  // The surface is 3 and the texture 4, so the next id is 5 only if none of the calls before them
  // took one.
  EXPECT_EQ(run.table().nextId(), texture + 1);
  EXPECT_NE(run.object<Device9Replay>(Device), nullptr);
  ASSERT_NE(run.object<Surface9Replay>(surface), nullptr);
  // The surface that failed at capture was 16 wide. A width of 16 here would mean that it had
  // taken the id of the 8 by 8 one.
  D3DSURFACE_DESC desc = {};
  ASSERT_EQ(run.object<Surface9Replay>(surface)->surface()->GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Width, 8u) << "the id names the surface that the capture created";
  ASSERT_NE(run.object<Texture9Replay>(texture), nullptr);
  // The device keeps its back buffer without a counted reference, so after this call's own
  // reference is released the count is 0, unless the replayed getter kept one.
  IDirect3DSurface9* back = nullptr;
  ASSERT_EQ(run.device()->real()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  EXPECT_EQ(back->Release(), 0u) << "the back buffer's hand-out left no reference behind";
}

TEST(Surface9Replay, EachSurfaceGetsOneReplayObjectAtItsFirstHandOut) {
  TempFolder folder("surface_hand_outs");
  uint32_t back = 0, level = 0, texture = 0;
  {
    CaptureWriter9 w(folder.path());
    w.startDevice(false);
    w.record(Device, GetDepthStencilSurfacePayload{});  // none: no id
    back = w.create(Device, GetBackBufferPayload9{0, 0, D3DBACKBUFFER_TYPE_MONO});
    w.record(Device, GetBackBufferPayload9{0, 0, D3DBACKBUFFER_TYPE_MONO});  // known: no id
    // Two hand-outs were recorded, so two releases match them. The replay object is still expected
    // afterwards: the surface belongs to the device, not to its callers.
    w.record(back, ReleasePayload{});
    w.record(back, ReleasePayload{});
    texture = w.create(Device, CreateTexturePayload{16, 16, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED});
    level = w.create(texture, GetSurfaceLevelPayload{1});
    // The same level again, so it finds the object already registered under the id in level. The
    // two releases below pay for the two hand-outs and leave the texture its creation reference.
    w.record(texture, GetSurfaceLevelPayload{1});
    w.header(level, CmdGetDevice);
    // The device's count goes from 2 back to 1. If GetDevice had been counted on the texture that
    // owns the level, this release would take the device to 0.
    w.record(Device, ReleasePayload{});
    w.record(level, ReleasePayload{});
    w.record(level, ReleasePayload{});
    w.present();
  }
  Replay9Run run(folder.path());
  ASSERT_EQ(run.step(), 1);
  ASSERT_EQ(run.step(), 1);
  EXPECT_EQ(back, 3u);
  EXPECT_NE(run.object<Surface9Replay>(back), nullptr);
  EXPECT_NE(run.object<Surface9Replay>(level), nullptr);
  // The ids run back 3, texture 4, level 5, so the next is 6; the repeated hand-outs and the
  // missing depth surface used none.
  EXPECT_EQ(run.table().nextId(), level + 1);
  EXPECT_EQ(Count(run.device()), 1) << "the level's GetDevice counted on the device, not the texture";
}

// Automatic mipmaps and the device context of a surface are valid calls with all their data
// in the record: they replay, and playback goes on.
TEST(Texture9Replay, MipmapGenerationAndDeviceContextsReplay) {
  TempFolder folder("mipmaps_and_contexts");
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    // With D3DUSAGE_AUTOGENMIPMAP the level count may only be 0 or 1; a longer explicit chain
    // would be refused.
    const uint32_t texture =
        w.create(Device, CreateTexturePayload{16, 16, 0, D3DUSAGE_AUTOGENMIPMAP, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED});
    w.record(texture, SetAutoGenFilterTypePayload{D3DTEXF_POINT});
    w.header(texture, CmdGetAutoGenFilterType);
    w.header(texture, CmdGenerateMipSubLevels);
    const uint32_t surface =
        w.create(Device, CreateOffscreenPlainSurfacePayload{16, 16, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM});
    w.header(surface, CmdGetDC);
    // The record holds no context handle, so the one to release is the one that the replay's own
    // GetDC obtained.
    w.header(surface, CmdReleaseDC);
    w.present();
  }
  Replay9Run run(folder.path());
  EXPECT_EQ(run.runToEnd(), 0);
}

// User-pointer vertices by the shared count rule, a clear that carries only its depth, and an
// index-buffer binding of the 16-bit form that carries only its id.
TEST(Device9Replay, PayloadsAreReadExactlyAsFarAsTheyReach) {
  TempFolder folder("payload_extents");
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    ClearPayload clear;
    // With this flag alone the record has no colour or stencil; reading them anyway would eat into
    // the records that follow.
    clear.Flags = D3DCLEAR_ZBUFFER;
    clear.Z = 0.5f;
    w.record(Device, clear);
    // A transformed position of four floats and a four-byte colour make 16 + 4 = 20 bytes, the
    // stride of both draws below.
    w.record(Device, SetFVFPayload{D3DFVF_XYZRHW | D3DFVF_DIFFUSE});
    w.header(Device, CmdBeginScene);
    // 9 * 20 = 180 bytes serve the larger draw; the second one records the first 160 of them.
    std::vector<uint8_t> vertices(9 * 20, 0);
    // Drawing 4 connected lines needs only 5 vertices, and a fan of 2 triangles only 4, yet the
    // records carry 9 and 8. A replay that read just what is drawn would leave bytes behind and
    // shift each later payload in that stream.
    w.record(Device, DrawPrimitiveUPPayload{D3DPT_LINESTRIP, 4, 20, vertices.data()});  // 9 vertices
    w.record(Device, DrawPrimitiveUPPayload{D3DPT_TRIANGLEFAN, 2, 20, vertices.data()});  // 8 vertices
    w.header(Device, CmdEndScene);
    w.header(Device, CmdSetIndices16);
    // The id is the whole payload, one 32-bit value; reading anything more would run into the
    // present.
    w.commandU32(0);
    w.present();
  }
  Replay9Run run(folder.path());
  EXPECT_EQ(run.runToEnd(), 0);
  // A wrong extent need not make a call fail, so a result of 0 is not enough: both streams must
  // also be read to their last byte.
  EXPECT_TRUE(run.consumed(COMMAND_STREAM));
  EXPECT_TRUE(run.consumed(BUFFER_STREAM));
}

// Getters and queries whose answers the replay has no use for replay as no-ops; the codes whose
// records lack what the call needs end playback.
struct RecordCase {
  // Goes into the folder name and the test name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything and use only the
  // writer and the constants above.
  void (*write)(CaptureWriter9& w);
  // What runToEnd returns for the rest of the capture, not the result of the single call.
  int32_t result;
};

// After an entry with 0, playback must go on through the present that follows; an entry with
// Failure stops it at its own record.
const RecordCase RecordCases[] = {
    {"get_swap_chain", [](CaptureWriter9& w) { w.header(Device, CmdGetSwapChain); }, 0},
    {"get_vertex_shader", [](CaptureWriter9& w) { w.header(Device, CmdGetVertexShader); }, 0},
    {"get_pixel_shader", [](CaptureWriter9& w) { w.header(Device, CmdGetPixelShader); }, 0},
    {"get_vertex_declaration", [](CaptureWriter9& w) { w.header(Device, CmdGetVertexDeclaration); }, 0},
    {"get_texture", [](CaptureWriter9& w) { w.record(Device, GetTexturePayload{0}); }, 0},
    {"get_texture_stage_state", [](CaptureWriter9& w) { w.record(Device, GetTextureStageStatePayload{0, 1}); }, 0},
    {"get_stream_source", [](CaptureWriter9& w) { w.record(Device, GetStreamSourcePayload{0}); }, 0},
    {"get_indices", [](CaptureWriter9& w) { w.header(Device, CmdGetIndices); }, 0},
    {"get_constants", [](CaptureWriter9& w) { w.record(Device, GetVertexShaderConstantFPayload{0, 4}); }, 0},
    {"stream_source_frequency", [](CaptureWriter9& w) { w.record(Device, SetStreamSourceFreqPayload{0, 1}); }, 0},
    {"palette", [](CaptureWriter9& w) { w.record(Device, SetCurrentTexturePalettePayload{0}); }, 0},
    {"color_fill", [](CaptureWriter9& w) { w.header(Device, CmdColorFill); }, Failure},
    {"indexed_user_pointer_draw", [](CaptureWriter9& w) { w.header(Device, CmdDrawIndexedPrimitiveUP); }, Failure},
    {"patch", [](CaptureWriter9& w) { w.header(Device, CmdDrawRectPatch); }, Failure},
    {"direct3d8_code", [](CaptureWriter9& w) { w.header(Device, CmdGetInfo); }, Failure},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RecordCase; a failure then prints the case's name instead of its raw bytes.
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

class RecordedCall9 : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordedCall9, ReplaysOrEndsPlaybackAsItsRecordAllows) {
  TempFolder folder(std::string("call_") + GetParam().name);
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    GetParam().write(w);
    w.present();
  }
  Replay9Run run(folder.path());
  // The device's start is checked on its own, so a Failure below comes from the case's record and
  // not from the setup.
  ASSERT_EQ(run.step(), 1);
  EXPECT_EQ(run.runToEnd(), GetParam().result);
}

// Names each test after its case, so the palette entry ends in /palette rather than in its index.
INSTANTIATE_TEST_SUITE_P(Codes, RecordedCall9, testing::ValuesIn(RecordCases),
                         [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

}  // namespace
