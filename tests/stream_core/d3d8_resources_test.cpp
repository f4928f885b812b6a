// Lock geometry, texel transfers and the private-data link on Wine's real Direct3D 8.
#include <d3d8.h>
#include <gtest/gtest.h>

#include "pixel_geometry8.h"
#include "resource_checks.h"
#include "test_window.h"

namespace {

// Runs the shared resource checks, plus one measuring test, on a real Direct3D 8 device. The
// struct here gives the shared templates the types and creation calls they need for this API. A
// global environment makes one window and one device, and the tests all reach that device through
// gDevice. The back-buffer test leaves two flags behind, which the environment reads at teardown,
// because that replay object lives until the device goes. A test must release each device child it
// creates, or the device's last Release does not return zero.
struct Api8 {
  using Device = IDirect3DDevice8;
  using Texture = IDirect3DTexture8;
  using CubeTexture = IDirect3DCubeTexture8;
  using VolumeTexture = IDirect3DVolumeTexture8;
  using Surface = IDirect3DSurface8;
  using Volume = IDirect3DVolume8;
  using VertexBuffer = IDirect3DVertexBuffer8;
  using IndexBuffer = IDirect3DIndexBuffer8;
  static uint32_t bitsPerPixel(uint32_t format) { return FormatBitsPerPixel8(format); }
  static HRESULT createTexture(Device* d, UINT w, UINT h, UINT levels, D3DFORMAT f, Texture** out) {
    // Usage 0 with the managed pool keeps the texture lockable by the CPU, which the transfer
    // checks depend on.
    return d->CreateTexture(w, h, levels, 0, f, D3DPOOL_MANAGED, out);
  }
  static HRESULT createCubeTexture(Device* d, UINT edge, UINT levels, D3DFORMAT f, CubeTexture** out) {
    return d->CreateCubeTexture(edge, levels, 0, f, D3DPOOL_MANAGED, out);
  }
  static HRESULT createVolumeTexture(Device* d, UINT w, UINT h, UINT depth, UINT levels, D3DFORMAT f,
                                     VolumeTexture** out) {
    return d->CreateVolumeTexture(w, h, depth, levels, 0, f, D3DPOOL_MANAGED, out);
  }
  static HRESULT createSurface(Device* d, UINT w, UINT h, D3DFORMAT f, Surface** out) {
    // An image surface lives in system memory and can be locked directly, so there is no pool to
    // choose here.
    return d->CreateImageSurface(w, h, f, out);
  }
  static HRESULT createVertexBuffer(Device* d, UINT length, VertexBuffer** out) {
    return d->CreateVertexBuffer(length, 0, 0, D3DPOOL_MANAGED, out);
  }
  static HRESULT createIndexBuffer(Device* d, UINT length, IndexBuffer** out) {
    return d->CreateIndexBuffer(length, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, out);
  }
  // GetBackBuffer adds a reference, so the caller has to release the surface after each call.
  static HRESULT getBackBuffer(Device* d, Surface** out) { return d->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, out); }
};

IDirect3D8* gD3D = nullptr;
IDirect3DDevice8* gDevice = nullptr;
HWND gWindow = nullptr;
// Globals rather than test locals, because the destroyed flag is written during device teardown,
// long after the test that passed its address has returned.
bool gBackBufferReplayMade = false, gBackBufferReplayDestroyed = false;

class Device8 : public testing::Environment {
 public:
  void SetUp() override {
    gWindow = CreateTestWindow(160, 120);
    // A failed ASSERT leaves SetUp at once, so the later steps can rely on the earlier handles.
    // TearDown tests each global for null for the same reason.
    ASSERT_NE(gWindow, nullptr);
    gD3D = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(gD3D, nullptr);
    D3DPRESENT_PARAMETERS pp = {};
    pp.Windowed = TRUE;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    D3DDISPLAYMODE mode = {};
    ASSERT_EQ(gD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode), D3D_OK);
    // A windowed Direct3D 8 device needs a back buffer in the format of the current display mode,
    // so the format is queried instead of fixed.
    pp.BackBufferFormat = mode.Format;
    pp.BackBufferWidth = 64;
    pp.BackBufferHeight = 64;
    pp.hDeviceWindow = gWindow;
    ASSERT_EQ(gD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, gWindow, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                                 &gDevice),
              D3D_OK);
  }
  void TearDown() override {
    if (gDevice) {
      // Zero shows that no test kept a reference to the device or to one of its children. This
      // release also has to come before the flag check below, since it is what ends the back
      // buffer.
      EXPECT_EQ(gDevice->Release(), 0u);
    }
    // The back buffer's replay object dies with the swap chain, after its table is gone.
    if (gBackBufferReplayMade) {
      EXPECT_TRUE(gBackBufferReplayDestroyed);
    }
    if (gD3D) gD3D->Release();
    if (gWindow) DestroyWindow(gWindow);
  }
};
// Googletest takes ownership of the environment. Registering it in a static initializer puts it in
// place before the tests run.
testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new Device8);

class Transfers8 : public testing::TestWithParam<TransferCase> {};

TEST_P(Transfers8, RegionTravelsExactlyBothWays) {
  ASSERT_NE(gDevice, nullptr);
  CheckTransfer<Api8>(gDevice, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, Transfers8, testing::ValuesIn(kTransferCases),
                         [](const testing::TestParamInfo<TransferCase>& info) { return std::string(info.param.name); });

TEST(Geometry8, MissingLevelHasNoDescriptionSoNothingTravels) {
  ASSERT_NE(gDevice, nullptr);
  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(Api8::createTexture(gDevice, 5, 3, 1, D3DFMT_A8R8G8B8, &texture), D3D_OK);
  LockRecord lock = {};
  measureLevel(lock, texture, 0, nullptr, D3DFMT_A8R8G8B8, FormatBitsPerPixel8(D3DFMT_A8R8G8B8));
  EXPECT_EQ(lock.rowBytes, 20u);
  EXPECT_EQ(lock.rows, 3u);
  lock = {};
  // The texture was created with one level, so level 4 does not exist. The bit count is still a
  // valid 32, so the zeros can come only from the missing level. The record was cleared first
  // because it still held 20 and 3.
  measureLevel(lock, texture, 4, nullptr, D3DFMT_A8R8G8B8, 32);
  EXPECT_EQ(lock.rowBytes, 0u);
  EXPECT_EQ(lock.rows, 0u);
  texture->Release();
}

TEST(Link8, LastRealReleaseRemovesTheReplayObject) {
  ASSERT_NE(gDevice, nullptr);
  CheckLastReleaseOfEveryKind<Api8>(gDevice);
}

TEST(Link8, ExtraReplayReferenceKeepsTheObjectPastTheResource) {
  ASSERT_NE(gDevice, nullptr);
  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(Api8::createTexture(gDevice, 8, 8, 1, D3DFMT_A8R8G8B8, &texture), D3D_OK);
  // The check performs the texture's last release itself, so releasing it here again would touch a
  // dead object.
  CheckExtraReferenceKeepsOwnerPastTheResource(texture);
}

TEST(Link8, GetterAskedTwiceYieldsOneReplayObject) {
  ASSERT_NE(gDevice, nullptr);
  CheckGetterAskedTwiceYieldsOneReplayObject<Api8>(gDevice, &gBackBufferReplayMade, &gBackBufferReplayDestroyed);
}

TEST(Link8, RefusedSetPrivateDataKeepsTheObjectUnderConstruction) {
  ASSERT_NE(gDevice, nullptr);
  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(Api8::createTexture(gDevice, 8, 8, 1, D3DFMT_A8R8G8B8, &texture), D3D_OK);
  CheckRefusedAttachKeepsTheOwner(texture);
  // Zero shows that the refused link left no extra reference on the texture.
  EXPECT_EQ(texture->Release(), 0u);
}

}  // namespace
