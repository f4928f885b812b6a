// The present parameters of CreateDevice against Direct3D 8's own structure layout.
#include <d3d8.h>
#include <cstddef>
#include <gtest/gtest.h>
#include "present_layout_checks.h"

namespace {

// Giving each field its own number makes two swapped fields show up as wrong values.
TEST(PresentParameters8, LoadAndStoreFollowTheRealStructure) {
  // Checked at compile time, so a differing layout stops the build before any test runs.
  static_assert(sizeof(D3DPRESENT_PARAMETERS) == PresentParametersBytes8, "layout");
  static_assert(offsetof(D3DPRESENT_PARAMETERS, hDeviceWindow) == DeviceWindowOffset8, "layout");
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = 1;
  pp.BackBufferHeight = 2;
  pp.BackBufferFormat = static_cast<D3DFORMAT>(3);
  pp.BackBufferCount = 4;
  pp.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(5);
  pp.SwapEffect = static_cast<D3DSWAPEFFECT>(6);
  // Outside the 1 to 12 numbering, because storing must leave the target's own window alone.
  pp.hDeviceWindow = reinterpret_cast<HWND>(0x1234);
  pp.Windowed = 7;
  pp.EnableAutoDepthStencil = 8;
  pp.AutoDepthStencilFormat = static_cast<D3DFORMAT>(9);
  pp.Flags = 10;
  pp.FullScreen_RefreshRateInHz = 11;
  pp.FullScreen_PresentationInterval = 12;
  CheckLoadAndStore<false>(pp, 0u);
}

}  // namespace
