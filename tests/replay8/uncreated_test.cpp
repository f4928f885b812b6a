// Creating calls that failed at capture (no creation record follows them) but succeed here, on
// another machine or driver: the replay gives what they make no id, so every later record names
// the object it named at capture, and gives it back at once.
#include <d3d8.h>
#include <gtest/gtest.h>

#include "capture_writer.h"
#include "device8_replay.h"
#include "replay_run.h"
#include "surface8_replay.h"
#include "texture8_replay.h"

namespace {

constexpr uint32_t Device = CaptureWriter::Device;
constexpr uint32_t ManagedPool = 1, DefaultPool = 0, FormatArgb = 21;

TEST(UncreatedAtCapture, WhatSucceedsOnlyHereTakesNoIdAndIsGivenBack) {
  TempFolder folder("uncreated8");
  uint32_t texture = 0, image = 0;
  D3DPRESENT_PARAMETERS started = {};  // the device of startDevice
  started.BackBufferWidth = started.BackBufferHeight = 64;
  started.BackBufferFormat = D3DFMT_X8R8G8B8;
  started.BackBufferCount = 1;
  started.SwapEffect = D3DSWAPEFFECT_COPY;
  started.Windowed = TRUE;
  started.EnableAutoDepthStencil = TRUE;
  started.AutoDepthStencilFormat = D3DFMT_D24S8;
  started.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    // Refused at capture, made here: in the default pool, which a Reset finds still alive unless
    // it went back.
    w.record(Device, CreateTexturePayload{16, 16, 1, D3DUSAGE_RENDERTARGET, FormatArgb, DefaultPool});
    w.record(Device, CreateRenderTargetPayload8{16, 16, FormatArgb, 0, 1});
    texture = w.create(Device, CreateTexturePayload{8, 8, 1, 0, FormatArgb, ManagedPool});
    w.record(Device, CreateImageSurfacePayload{16, 16, FormatArgb});
    w.record(Device, GetBackBufferPayload8{0, 0});  // a getter that failed at capture
    image = w.create(Device, CreateImageSurfacePayload{4, 4, FormatArgb});
    w.record(Device, SetTexturePayload{0, texture});
    w.present();
    w.record(Device, SetTexturePayload{0, 0});
    w.record(Device, ResetPayload8{&started});
    w.present();
  }
  ReplayRun run(folder.path());
  ASSERT_EQ(run.runToEnd(), 0) << "a Reset fails while an object of the default pool is alive";
  EXPECT_EQ(image, texture + 1);
  EXPECT_EQ(run.table().nextId(), image + 1);
  ASSERT_NE(run.object<Texture8Replay>(texture), nullptr);
  D3DSURFACE_DESC desc = {};
  ASSERT_EQ(run.object<Texture8Replay>(texture)->texture()->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Width, 8u) << "the id names the texture that the capture created";
  ASSERT_NE(run.object<Surface8Replay>(image), nullptr);
  ASSERT_EQ(run.object<Surface8Replay>(image)->surface()->GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Width, 4u);
  IDirect3DSurface8* back = nullptr;
  ASSERT_EQ(run.device()->real()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  EXPECT_EQ(back->Release(), 0u) << "the back buffer's hand-out left no reference behind";
}

}  // namespace
