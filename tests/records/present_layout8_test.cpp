// The present parameters of CreateDevice against Direct3D 8's own structure layout.
#include <d3d8.h>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include "records/top_level_payloads.h"

namespace {

TEST(PresentParameters8, LoadAndStoreFollowTheRealStructure) {
  static_assert(sizeof(D3DPRESENT_PARAMETERS) == PresentParametersBytes8, "layout");
  static_assert(offsetof(D3DPRESENT_PARAMETERS, hDeviceWindow) == DeviceWindowOffset8, "layout");
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = 1;
  pp.BackBufferHeight = 2;
  pp.BackBufferFormat = static_cast<D3DFORMAT>(3);
  pp.BackBufferCount = 4;
  pp.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(5);
  pp.SwapEffect = static_cast<D3DSWAPEFFECT>(6);
  pp.hDeviceWindow = reinterpret_cast<HWND>(0x1234);
  pp.Windowed = 7;
  pp.EnableAutoDepthStencil = 8;
  pp.AutoDepthStencilFormat = static_cast<D3DFORMAT>(9);
  pp.Flags = 10;
  pp.FullScreen_RefreshRateInHz = 11;
  pp.FullScreen_PresentationInterval = 12;
  PresentParameterFields fields;
  fields.load(&pp, false);
  const uint32_t loaded[] = {fields.BackBufferWidth, fields.BackBufferHeight, fields.BackBufferFormat,
                             fields.BackBufferCount, fields.MultiSampleType, fields.SwapEffect, fields.Windowed,
                             fields.EnableAutoDepthStencil, fields.AutoDepthStencilFormat, fields.Flags,
                             fields.FullScreen_RefreshRateInHz, fields.PresentationInterval};
  for (uint32_t i = 0; i < 12; ++i) EXPECT_EQ(loaded[i], i + 1);
  EXPECT_EQ(fields.MultiSampleQuality, 0u);

  D3DPRESENT_PARAMETERS back = {};
  back.hDeviceWindow = reinterpret_cast<HWND>(0x5678);
  fields.store(&back, false);
  EXPECT_EQ(back.hDeviceWindow, reinterpret_cast<HWND>(0x5678)) << "the window is the replay's own";
  back.hDeviceWindow = pp.hDeviceWindow;
  EXPECT_EQ(std::memcmp(&back, &pp, sizeof(pp)), 0);

  fields.load(nullptr, false);
  EXPECT_EQ(fields.BackBufferWidth, 0u);
  EXPECT_EQ(fields.PresentationInterval, 0u);
}

}  // namespace
