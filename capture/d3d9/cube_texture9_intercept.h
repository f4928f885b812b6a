// The Direct3D 9 cube texture the game holds. Hands out one surface intercept per real face
// level and captures the texels of every writable face-level lock at its unlock.
#pragma once
#include <memory>
#include "base_texture9_intercept.h"

class CubeTex9 final : public BaseTexture9Intercept<IDirect3DCubeTexture9> {
 public:
  // Only for a real cube texture that has no intercept yet; takes over the caller's reference.
  CubeTex9(IDirect3DCubeTexture9* real, const Owner9& owner);

  HRESULT STDMETHODCALLTYPE GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override;
  HRESULT STDMETHODCALLTYPE GetCubeMapSurface(D3DCUBEMAP_FACES FaceType, UINT Level,
                                              IDirect3DSurface9** ppCubeMapSurface) override;
  HRESULT STDMETHODCALLTYPE LockRect(D3DCUBEMAP_FACES FaceType, UINT Level, D3DLOCKED_RECT* pLockedRect,
                                     const RECT* pRect, DWORD Flags) override;
  HRESULT STDMETHODCALLTYPE UnlockRect(D3DCUBEMAP_FACES FaceType, UINT Level) override;
  HRESULT STDMETHODCALLTYPE AddDirtyRect(D3DCUBEMAP_FACES FaceType, const RECT* pDirtyRect) override;

 private:
  static constexpr UINT Faces = 6;
  // Record of face f in level l at l x 6 + f; null for a face or level out of range.
  LockRecord* lockOf(D3DCUBEMAP_FACES face, UINT level) {
    const UINT f = static_cast<UINT>(face);
    return f < Faces && level < levels_ ? &locks_[level * Faces + f] : nullptr;
  }

  std::unique_ptr<LockRecord[]> locks_;  // levels x 6, empty until a writable lock succeeds
  UINT levels_ = 0;
  D3DFORMAT format_ = D3DFMT_UNKNOWN;  // of level 0, used for every level
  uint32_t bitsPerPixel_ = 0;
};
