// The half of the present-parameter layout tests that both APIs share. Include after d3d8.h or
// d3d9.h: the structure is the API's D3DPRESENT_PARAMETERS. Both headers give it the same
// struct name, so the API is a template argument too: each instantiation stays its own.
#pragma once
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include "records/top_level_payloads.h"

// `pp` holds 1 to 12 in its fields' stream order and `quality` as its multisample quality (the
// Direct3D 9 field; 0 for Direct3D 8). Loading gives exactly those, storing gives the structure
// back but for the window, and no structure loads as zeros.
template <bool direct3D9, class PresentParameters>
void CheckLoadAndStore(const PresentParameters& pp, uint32_t quality) {
  PresentParameterFields fields;
  fields.load(&pp, direct3D9);
  const uint32_t loaded[] = {fields.BackBufferWidth, fields.BackBufferHeight, fields.BackBufferFormat,
                             fields.BackBufferCount, fields.MultiSampleType, fields.SwapEffect, fields.Windowed,
                             fields.EnableAutoDepthStencil, fields.AutoDepthStencilFormat, fields.Flags,
                             fields.FullScreen_RefreshRateInHz, fields.PresentationInterval};
  for (uint32_t i = 0; i < 12; ++i) EXPECT_EQ(loaded[i], i + 1);
  EXPECT_EQ(fields.MultiSampleQuality, quality);

  PresentParameters back = {};
  back.hDeviceWindow = reinterpret_cast<HWND>(0x5678);
  fields.store(&back, direct3D9);
  EXPECT_EQ(back.hDeviceWindow, reinterpret_cast<HWND>(0x5678)) << "the window is the replay's own";
  back.hDeviceWindow = pp.hDeviceWindow;
  EXPECT_EQ(std::memcmp(&back, &pp, sizeof(pp)), 0);

  fields.load(nullptr, direct3D9);
  EXPECT_EQ(fields.BackBufferWidth, 0u);
  EXPECT_EQ(fields.PresentationInterval, 0u);
}
