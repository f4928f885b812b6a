// The Direct3D 9 texture the game holds. Hands out one surface intercept per real level and
// captures the texels of every writable level lock at its unlock.
#pragma once
#include <memory>
#include "base_texture9_intercept.h"

class Tex9 final : public BaseTexture9Intercept<IDirect3DTexture9> {
 public:
  // Only for a real texture that has no intercept yet; takes over the caller's reference.
  Tex9(IDirect3DTexture9* real, const Owner9& owner);

  HRESULT STDMETHODCALLTYPE GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override;
  HRESULT STDMETHODCALLTYPE GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel) override;
  HRESULT STDMETHODCALLTYPE LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect,
                                     DWORD Flags) override;
  HRESULT STDMETHODCALLTYPE UnlockRect(UINT Level) override;
  HRESULT STDMETHODCALLTYPE AddDirtyRect(const RECT* pDirtyRect) override;

 private:
  // Null for a level beyond the count taken at construction: such calls touch no record.
  LockRecord* lockOf(UINT level) { return level < levels_ ? &locks_[level] : nullptr; }

  std::unique_ptr<LockRecord[]> locks_;  // one per level, empty until a writable lock succeeds
  UINT levels_ = 0;
  D3DFORMAT format_ = D3DFMT_UNKNOWN;  // of level 0, used for every level
  uint32_t bitsPerPixel_ = 0;
};
