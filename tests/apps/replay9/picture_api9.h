// What the Direct3D 9 picture games, and the tests that read their pictures back from a replay,
// need of the API beyond its type names (picture_game.h).
#pragma once
#include <d3d9.h>
#include <cstdint>

#include "direct3d9_types.h"
#include "replay9_frames.h"

struct PictureApi9 : Direct3D9Types {
  static constexpr const char* SystemLibrary = "d3d9.dll";
  static constexpr const char* CreateFunctionName = "Direct3DCreate9";
  static constexpr uint32_t PictureSize = replay9::PictureSize;
  static constexpr const char* FramesFile = replay9::FramesFile;

  static uint32_t HashPicture(const uint8_t* bits, int32_t pitch) { return replay9::HashPicture(bits, pitch); }
  static void PresentAtOnce(PresentParameters* pp) { pp->PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE; }
  // The picture's copy in system memory: a plain surface, which GetRenderTargetData fills.
  static HRESULT CreateReadBack(Device* device, Surface** readBack) {
    return device->CreateOffscreenPlainSurface(PictureSize, PictureSize, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, readBack,
                                               nullptr);
  }
  static HRESULT GetBackBuffer(Device* device, Surface** back) {
    return device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back);
  }
  static HRESULT CopyToReadBack(Device* device, Surface* back, Surface* readBack) {
    return device->GetRenderTargetData(back, readBack);
  }
};
