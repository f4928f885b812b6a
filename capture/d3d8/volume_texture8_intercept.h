// The Direct3D 8 volume texture the game holds. Hands out one volume intercept per real level
// and captures the texels of every writable level lock at its unlock.
#pragma once
#include "../level_locks.h"
#include "resource8_wrap.h"

class VolTex8 final : public BaseTextureIntercept<IDirect3DVolumeTexture8, Api8> {
 public:
  // Only for a real volume texture that has no intercept yet; takes over the caller's reference.
  VolTex8(IDirect3DVolumeTexture8* real, const Owner8& owner);

  HRESULT STDMETHODCALLTYPE GetLevelDesc(UINT Level, D3DVOLUME_DESC* pDesc) override;
  HRESULT STDMETHODCALLTYPE GetVolumeLevel(UINT Level, IDirect3DVolume8** ppVolumeLevel) override;
  HRESULT STDMETHODCALLTYPE LockBox(UINT Level, D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox,
                                    DWORD Flags) override;
  HRESULT STDMETHODCALLTYPE UnlockBox(UINT Level) override;
  HRESULT STDMETHODCALLTYPE AddDirtyBox(const D3DBOX* pDirtyBox) override;

 private:
  LevelLocks<BoxLockRecord> locks_;  // one per level of the count taken at construction
  D3DFORMAT format_ = D3DFMT_UNKNOWN;  // of level 0, used for every level
  uint32_t bitsPerPixel_ = 0;
};
