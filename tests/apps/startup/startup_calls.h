// The arguments with which the start-up test game calls the top-level Direct3D objects, shared
// with the tests that check the records those calls leave. Plain numbers: this header includes
// neither Direct3D header.
#pragma once
#include <cstdint>

namespace startup_calls {

constexpr uint32_t SdkVersion8 = 220;  // D3D_SDK_VERSION of Direct3D 8.1
constexpr uint32_t SdkVersion9 = 32;   // D3D_SDK_VERSION of Direct3D 9.0c

constexpr uint32_t Hal = 1, Ref = 2;
constexpr uint32_t FormatX8R8G8B8 = 22, FormatA8R8G8B8 = 21, FormatR5G6B5 = 23, FormatD24S8 = 75;
constexpr uint32_t FormatDxt1 = 0x31545844;
constexpr uint32_t ResourceTexture = 3;
constexpr uint32_t NoWhqlLevel = 2;         // D3DENUM_NO_WHQL_LEVEL
constexpr uint32_t UsageRenderTarget = 1;   // D3DUSAGE_RENDERTARGET
constexpr uint32_t SoftwareVertexProcessing = 0x20;
constexpr uint32_t MultiSample2 = 2;
constexpr uint32_t LargeAdapter = 0x12345678;  // no such adapter: the call fails, the record stays

// Present parameters of the device the game creates (windowed, small back buffer).
struct PresentValues {
  uint32_t width, height, format, count, multiSample, multiSampleQuality, swapEffect, windowed;
  uint32_t autoDepth, autoDepthFormat, flags, refresh, interval;
};
constexpr PresentValues GoodPresent = {64, 48, FormatX8R8G8B8, 1, 0, 0, 1, 1, 1, FormatD24S8, 0, 0, 0};
// Direct3D 9 only: a quality no adapter offers, so CreateDevice fails; only its low byte (44)
// is recorded.
constexpr PresentValues BadQualityPresent = {64, 48, FormatX8R8G8B8, 1, 2, 300, 1, 1, 0, 0, 0, 0, 0};
constexpr uint32_t BadAdapter = 99;

// The race step: each thread creates this many objects one after the other (creation is slow
// under Wine) and calls each of them this often.
constexpr int RaceObjectsPerThread = 4;
constexpr int RaceCallsPerObject = 400;

}  // namespace startup_calls
