// What the Direct3D 8 picture games, and the tests that read their pictures back from a replay,
// need of the API beyond its type names (picture_game.h).
#pragma once
#include <d3d8.h>
#include <cstdint>

#include "direct3d8_types.h"
#include "replay8_frames.h"

struct PictureApi8 : Direct3D8Types {
  static constexpr const char* SystemLibrary = "d3d8.dll";
  static constexpr const char* CreateFunctionName = "Direct3DCreate8";
  static constexpr uint32_t PictureSize = replay8::PictureSize;
  static constexpr const char* FramesFile = replay8::FramesFile;

  static uint32_t HashPicture(const uint8_t* bits, int32_t pitch) { return replay8::HashPicture(bits, pitch); }
  // A window's presentation has no interval to choose in Direct3D 8.
  static void PresentAtOnce(PresentParameters*) {}
  // The picture's copy in system memory: an image surface, which CopyRects fills.
  static HRESULT CreateReadBack(Device* device, Surface** readBack) {
    return device->CreateImageSurface(PictureSize, PictureSize, D3DFMT_X8R8G8B8, readBack);
  }
  static HRESULT GetBackBuffer(Device* device, Surface** back) {
    return device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, back);
  }
  static HRESULT CopyToReadBack(Device* device, Surface* back, Surface* readBack) {
    return device->CopyRects(back, nullptr, 0, readBack, nullptr);
  }
};
