// The Direct3D 8 texture the game holds. Hands out one surface intercept per real level and
// captures the texels of every writable level lock at its unlock.
#pragma once
#include "../level_locks.h"
#include "resource8_wrap.h"

class Tex8 final : public BaseTextureIntercept<IDirect3DTexture8, Api8> {
 public:
  // Only for a real texture that has no intercept yet; takes over the caller's reference.
  Tex8(IDirect3DTexture8* real, const Owner8& owner);

  HRESULT STDMETHODCALLTYPE GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override;
  HRESULT STDMETHODCALLTYPE GetSurfaceLevel(UINT Level, IDirect3DSurface8** ppSurfaceLevel) override;
  HRESULT STDMETHODCALLTYPE LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect,
                                     DWORD Flags) override;
  HRESULT STDMETHODCALLTYPE UnlockRect(UINT Level) override;
  HRESULT STDMETHODCALLTYPE AddDirtyRect(const RECT* pDirtyRect) override;

 private:
  LevelLocks<LockRecord> locks_;  // one per level of the count taken at construction
  D3DFORMAT format_ = D3DFMT_UNKNOWN;  // of level 0, used for every level
  uint32_t bitsPerPixel_ = 0;
};
