/*
 * Decodes the picture before asking the device for anything, so a bad resource costs no texture,
 * then copies it row by row into the locked level.
 */
#include "splash_texture.h"

#include <algorithm>
#include <cstring>
#include "png_resource.h"

HRESULT CreateTextureFromPngResource(IDirect3DDevice8* device, HMODULE module, int id, UINT width, UINT height,
                                     IDirect3DTexture8** texture) {
  *texture = nullptr;
  DecodedPicture picture;
  if (!DecodePngResource(module, id, &picture)) return E_FAIL;
  IDirect3DTexture8* created = nullptr;
  HRESULT hr = device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &created);
  if (FAILED(hr)) return hr;
  D3DLOCKED_RECT locked;
  hr = created->LockRect(0, &locked, nullptr, 0);
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  UINT rows = std::min(height, picture.height);
  UINT columns = std::min(width, picture.width);
  for (UINT y = 0; y < height; ++y) {
    // Pitch is the driver's row stride and may exceed width * 4.
    uint8_t* row = static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch;
    // Cleared first because the copy covers only the overlap: an 800-texel row in a 1024-wide
    // texture leaves 224 zero texels.
    std::memset(row, 0, width * 4);
    if (y < rows) std::memcpy(row, &picture.pixels[static_cast<size_t>(y) * picture.width], columns * 4);
  }
  created->UnlockRect(0);
  *texture = created;
  return D3D_OK;
}
