// The Direct3D 8 cube texture the game holds. Hands out one surface intercept per real face
// level and captures the texels of every writable face-level lock at its unlock.
#pragma once
#include "../level_locks.h"
#include "resource8_wrap.h"

class CubeTex8 final : public BaseTextureIntercept<IDirect3DCubeTexture8, Api8> {
 public:
  // Only for a real cube texture that has no intercept yet; takes over the caller's reference.
  CubeTex8(IDirect3DCubeTexture8* real, const Owner8& owner);

  HRESULT STDMETHODCALLTYPE GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override;
  HRESULT STDMETHODCALLTYPE GetCubeMapSurface(D3DCUBEMAP_FACES FaceType, UINT Level,
                                              IDirect3DSurface8** ppCubeMapSurface) override;
  HRESULT STDMETHODCALLTYPE LockRect(D3DCUBEMAP_FACES FaceType, UINT Level, D3DLOCKED_RECT* pLockedRect,
                                     const RECT* pRect, DWORD Flags) override;
  HRESULT STDMETHODCALLTYPE UnlockRect(D3DCUBEMAP_FACES FaceType, UINT Level) override;
  HRESULT STDMETHODCALLTYPE AddDirtyRect(D3DCUBEMAP_FACES FaceType, const RECT* pDirtyRect) override;

 private:
  static constexpr UINT Faces = 6;
  // Null for a face or level out of range.
  LockRecord* lockOf(D3DCUBEMAP_FACES face, UINT level) { return locks_.at(level, static_cast<UINT>(face)); }

  LevelLocks<LockRecord> locks_;  // six faces per level of the count taken at construction
  D3DFORMAT format_ = D3DFMT_UNKNOWN;  // of level 0, used for every level
  uint32_t bitsPerPixel_ = 0;
};
