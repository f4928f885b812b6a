// The Direct3D 9 volume the game holds, taken from a volume-texture level. Captures the texels
// of every writable lock at its unlock.
#pragma once
#include "resource9_wrap.h"

class Vol9 final : public ResourceIntercept<IDirect3DVolume9, Api9> {
 public:
  // Only for a real volume that has no intercept yet; takes over the caller's reference.
  Vol9(IDirect3DVolume9* real, const Owner9& owner);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObj) override;
  HRESULT STDMETHODCALLTYPE GetContainer(REFIID riid, void** ppContainer) override;
  HRESULT STDMETHODCALLTYPE GetDesc(D3DVOLUME_DESC* pDesc) override;
  HRESULT STDMETHODCALLTYPE LockBox(D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags) override;
  HRESULT STDMETHODCALLTYPE UnlockBox() override;

 private:
  BoxLockRecord lock_ = {};  // empty until a writable lock succeeds
  D3DFORMAT format_ = D3DFMT_UNKNOWN;
  uint32_t bitsPerPixel_ = 0;
};
