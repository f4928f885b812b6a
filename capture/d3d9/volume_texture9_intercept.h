// The Direct3D 9 volume texture the game holds. Hands out one volume intercept per real level
// and captures the texels of every writable level lock at its unlock.
#pragma once
#include <memory>
#include "base_texture9_intercept.h"

class VolTex9 final : public BaseTexture9Intercept<IDirect3DVolumeTexture9> {
 public:
  // Only for a real volume texture that has no intercept yet; takes over the caller's reference.
  VolTex9(IDirect3DVolumeTexture9* real, const Owner9& owner);

  HRESULT STDMETHODCALLTYPE GetLevelDesc(UINT Level, D3DVOLUME_DESC* pDesc) override;
  HRESULT STDMETHODCALLTYPE GetVolumeLevel(UINT Level, IDirect3DVolume9** ppVolumeLevel) override;
  HRESULT STDMETHODCALLTYPE LockBox(UINT Level, D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox,
                                    DWORD Flags) override;
  HRESULT STDMETHODCALLTYPE UnlockBox(UINT Level) override;
  HRESULT STDMETHODCALLTYPE AddDirtyBox(const D3DBOX* pDirtyBox) override;

 private:
  BoxLockRecord* lockOf(UINT level) { return level < levels_ ? &locks_[level] : nullptr; }

  std::unique_ptr<BoxLockRecord[]> locks_;  // one per level, empty until a writable lock succeeds
  UINT levels_ = 0;
  D3DFORMAT format_ = D3DFMT_UNKNOWN;  // of level 0, used for every level
  uint32_t bitsPerPixel_ = 0;
};
