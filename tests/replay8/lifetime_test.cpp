// Which replay objects exist, under which ids, and for how long: getters that register a real
// surface once, resource objects that die with their real object, and the top object and the
// device that follow the recorded counts. Observed between frames of a replay on Wine's real
// Direct3D 8.
#include <d3d8.h>
#include <gtest/gtest.h>

#include <vector>
#include "capture_writer.h"
#include "device8_replay.h"
#include "direct3d8_replay.h"
#include "replay_run.h"
#include "surface8_replay.h"
#include "texture8_replay.h"

namespace {

constexpr uint32_t Device = CaptureWriter::Device, Direct3D = CaptureWriter::Direct3D;
constexpr uint32_t ManagedPool = 1, DefaultPool = 0, FormatArgb = 21;

const void* Iid(const GUID& iid) { return &iid; }

using Frames = std::vector<std::vector<bool>>;

TEST(ReplayIdentity, SurfaceGettersRegisterOneReplayObjectPerRealSurface) {
  TempFolder folder("getters");
  uint32_t back, depth, texture, level, image;
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    back = w.create(Device, GetBackBufferPayload8{0, 0});
    w.record(Device, GetBackBufferPayload8{0, 0});  // the same surface: no new id
    w.record(Device, GetRenderTargetPayload8{});    // the back buffer again
    depth = w.create(Device, GetDepthStencilSurfacePayload{});
    texture = w.create(Device, CreateTexturePayload{16, 16, 2, 0, FormatArgb, ManagedPool});
    level = w.create(texture, GetSurfaceLevelPayload{1});
    w.record(texture, GetSurfaceLevelPayload{1});
    image = w.create(Device, CreateImageSurfacePayload{8, 8, FormatArgb});
    for (int i = 0; i < 3; ++i) w.record(back, ReleasePayload{});
    w.present();
  }
  ReplayRun run(folder.path());
  ASSERT_EQ(run.runToEnd(), 0);
  EXPECT_EQ(run.table().nextId(), image + 1) << "ids stay in step with the capture's";
  IDirect3DSurface8* real = nullptr;
  ASSERT_EQ(run.device()->real()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &real), D3D_OK);
  ASSERT_NE(run.object<Surface8Replay>(back), nullptr) << "the swap chain keeps the back buffer alive";
  EXPECT_EQ(run.object<Surface8Replay>(back)->surface(), real);
  real->Release();
  EXPECT_NE(run.object<Surface8Replay>(depth), nullptr);
  IDirect3DSurface8* realLevel = nullptr;
  ASSERT_EQ(run.object<Texture8Replay>(texture)->texture()->GetSurfaceLevel(1, &realLevel), D3D_OK);
  ASSERT_NE(run.object<Surface8Replay>(level), nullptr);
  EXPECT_EQ(run.object<Surface8Replay>(level)->surface(), realLevel);
  realLevel->Release();
  EXPECT_NE(run.object<Surface8Replay>(image), nullptr);
}

// A texture bound to the device outlives the game's last Release until its unbinding; then it
// and the surface that its level getter handed out leave the table, and a later record on its
// id ends playback.
TEST(ReplayLifetime, ResourceReplayObjectsDieWithTheirRealObject) {
  TempFolder folder("lifetime");
  uint32_t texture, level;
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    texture = w.create(Device, CreateTexturePayload{16, 16, 1, 0, FormatArgb, ManagedPool});
    level = w.create(texture, GetSurfaceLevelPayload{0});
    w.record(level, ReleasePayload{});
    w.record(Device, SetTexturePayload{0, texture});
    w.record(texture, ReleasePayload{});
    w.present();
    w.record(Device, SetTexturePayload{0, 0});
    w.present();
    w.record(texture, GetLevelCountPayload{});
  }
  ReplayRun run(folder.path());
  Frames frames;
  EXPECT_LT(run.runToEnd([&] { frames.push_back({run.alive(texture), run.alive(level)}); }), 0)
      << "a record on a dead id ends playback";
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], (std::vector<bool>{true, true})) << "still bound";
  EXPECT_EQ(frames[1], (std::vector<bool>{false, false})) << "unbound";
}

// GetTexture hands the game the texture's intercept, so the game's release of that reference is
// in the stream: the replay keeps the reference until then.
TEST(ReplayLifetime, TextureThatGetTextureHandedOutDiesAtItsRecordedRelease) {
  TempFolder folder("gettexture");
  uint32_t texture;
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    texture = w.create(Device, CreateTexturePayload{16, 16, 1, D3DUSAGE_RENDERTARGET, FormatArgb, DefaultPool});
    w.record(Device, SetTexturePayload{0, texture});
    w.record(Device, GetTexturePayload{0});
    w.record(Device, SetTexturePayload{0, 0});
    w.record(texture, ReleasePayload{});  // the game's own reference
    w.present();
    w.record(texture, ReleasePayload{});  // the one GetTexture handed out
    w.present();
  }
  ReplayRun run(folder.path());
  Frames frames;
  ASSERT_EQ(run.runToEnd([&] { frames.push_back({run.alive(texture)}); }), 0);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_TRUE(frames[0][0]) << "GetTexture's reference is still out";
  EXPECT_FALSE(frames[1][0]);
}

// What the capture library answered in QueryInterface keeps a reference, which the game gave
// back; what it refused keeps none, even where the real runtime would answer.
struct QueryCase {
  const char* name;
  bool texture;  // else an image surface
  const GUID* iid;
  bool answeredAtCapture;
};

void PrintTo(const QueryCase& c, std::ostream* out) { *out << c.name; }

class QueryInterfaceReferences : public testing::TestWithParam<QueryCase> {};

TEST_P(QueryInterfaceReferences, AReferenceStaysOnlyForAnIdentifierTheCaptureAnswered) {
  const QueryCase& c = GetParam();
  TempFolder folder(std::string("query_") + c.name);
  uint32_t object;
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    object = c.texture ? w.create(Device, CreateTexturePayload{8, 8, 1, 0, FormatArgb, ManagedPool})
                       : w.create(Device, CreateImageSurfacePayload{8, 8, FormatArgb});
    w.record(object, QueryInterfacePayload{Iid(*c.iid)});
    w.record(object, ReleasePayload{});
    w.present();
  }
  ReplayRun run(folder.path());
  Frames frames;
  ASSERT_EQ(run.runToEnd([&] { frames.push_back({run.alive(object)}); }), 0);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0][0], c.answeredAtCapture);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, QueryInterfaceReferences,
    testing::Values(QueryCase{"surface_own", false, &IID_IDirect3DSurface8, true},
                    QueryCase{"surface_unknown", false, &IID_IUnknown, true},
                    QueryCase{"surface_resource", false, &IID_IDirect3DResource8, false},
                    QueryCase{"texture_base", true, &IID_IDirect3DBaseTexture8, true},
                    QueryCase{"texture_resource", true, &IID_IDirect3DResource8, true},
                    QueryCase{"texture_surface", true, &IID_IDirect3DSurface8, false}),
    [](const testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

// Device: 1 + AddRef + an answered query; a refused query adds nothing. The top object: 1 +
// the device's own + GetDirect3D, so it outlives one recorded Release of its own.
TEST(ReplayLifetime, TopObjectAndDeviceFollowTheRecordedCounts) {
  TempFolder folder("counts");
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    w.record(Device, AddRefPayload{});
    w.record(Device, QueryInterfacePayload{Iid(IID_IDirect3DDevice8)});
    w.record(Device, QueryInterfacePayload{Iid(IID_IDirect3DTexture8)});
    w.record(Device, GetDirect3DPayload{});
    w.record(Direct3D, ReleasePayload{});
    w.record(Device, ReleasePayload{});
    w.record(Device, ReleasePayload{});
    w.present();
    w.record(Device, ReleasePayload{});
  }
  ReplayRun run(folder.path());
  Frames frames;
  ASSERT_EQ(run.runToEnd([&] { frames.push_back({run.alive(Device), run.alive(Direct3D)}); }), 0);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], (std::vector<bool>{true, true}));
  EXPECT_FALSE(run.alive(Device)) << "the third Release ended the device";
  EXPECT_NE(run.object<Direct3D8Replay>(Direct3D), nullptr) << "the device holds the top object for the run";
}

// The device replay object is gone (its recorded count reached 0) while a texture still holds
// the real device: the texture's GetDevice must not touch the dead object.
TEST(ReplayLifetime, GetDeviceAfterTheDeviceReplayObjectDied) {
  TempFolder folder("orphan");
  uint32_t texture;
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    texture = w.create(Device, CreateTexturePayload{8, 8, 1, 0, FormatArgb, ManagedPool});
    w.record(Device, ReleasePayload{});
    w.record(texture, GetDevicePayload{});
    w.record(texture, ReleasePayload{});
  }
  ReplayRun run(folder.path());
  EXPECT_EQ(run.runToEnd(), 0);
  EXPECT_FALSE(run.alive(Device));
  EXPECT_FALSE(run.alive(texture));
}

// A texture of usage 0 lies in the recorded pool, as at capture.
TEST(ReplayCreation, TextureOfUsageZeroIsCreatedInTheRecordedPool) {
  TempFolder folder("pool");
  uint32_t texture, managed;
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    texture = w.create(Device, CreateTexturePayload{8, 8, 1, 0, FormatArgb, DefaultPool});
    managed = w.create(Device, CreateTexturePayload{8, 8, 1, 0, FormatArgb, ManagedPool});
    w.record(managed, TextureLockRectPayload{0, NullStructureRecord, 0});
    w.record(managed, TextureUnlockRectPayload{0});
    w.texels(Pattern(1, 8 * 8 * 4));
  }
  ReplayRun run(folder.path());
  ASSERT_EQ(run.runToEnd(), 0);
  EXPECT_TRUE(run.consumed(TEXTURE_STREAM)) << "the managed texture's texels went to its lock";
  D3DSURFACE_DESC desc = {};
  ASSERT_EQ(run.object<Texture8Replay>(texture)->texture()->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);
  ASSERT_EQ(run.object<Texture8Replay>(managed)->texture()->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
}

// Reset takes the recorded present parameters; their window handle, long gone, is replaced.
TEST(ReplayCreation, ResetTakesTheRecordedBackBuffer) {
  TempFolder folder("reset");
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    D3DPRESENT_PARAMETERS recorded = {};
    recorded.BackBufferWidth = recorded.BackBufferHeight = 32;
    recorded.BackBufferFormat = D3DFMT_X8R8G8B8;
    recorded.BackBufferCount = 1;
    recorded.SwapEffect = D3DSWAPEFFECT_COPY;
    recorded.hDeviceWindow = reinterpret_cast<HWND>(0x12345678);  // the game's, long gone
    recorded.Windowed = TRUE;
    recorded.EnableAutoDepthStencil = TRUE;
    recorded.AutoDepthStencilFormat = D3DFMT_D24S8;
    w.record(Device, ResetPayload8{&recorded});
    w.present();
  }
  ReplayRun run(folder.path());
  D3DSURFACE_DESC desc = {};
  ASSERT_EQ(run.runToEnd([&] {
              IDirect3DSurface8* back = nullptr;
              if (SUCCEEDED(run.device()->real()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) {
                back->GetDesc(&desc);
                back->Release();
              }
            }),
            0);
  EXPECT_EQ(desc.Width, 32u);
  EXPECT_EQ(desc.Height, 32u);
}

}  // namespace
