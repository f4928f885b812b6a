// The Direct3D 9 surface the game holds: created by the device, handed out by a device getter
// or taken from a texture level. Captures the texels of every writable lock at its unlock.
#pragma once
#include "resource9_wrap.h"

class Surf9 final : public ResourceIntercept<IDirect3DSurface9, Api9> {
 public:
  // Only for a real surface that has no intercept yet; takes over the caller's reference.
  Surf9(IDirect3DSurface9* real, const Owner9& owner);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObj) override;
  HRESULT STDMETHODCALLTYPE GetContainer(REFIID riid, void** ppContainer) override;
  HRESULT STDMETHODCALLTYPE GetDesc(D3DSURFACE_DESC* pDesc) override;
  HRESULT STDMETHODCALLTYPE LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
  HRESULT STDMETHODCALLTYPE UnlockRect() override;
  HRESULT STDMETHODCALLTYPE GetDC(HDC* phdc) override;
  HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hdc) override;

 private:
  LockRecord lock_ = {};  // empty until a writable lock succeeds
  D3DFORMAT format_ = D3DFMT_UNKNOWN;
  uint32_t bitsPerPixel_ = 0;
};

// GetContainer of surfaces and volumes: what the game gets for the container that the real call
// returned (HandOutFetched): the device as its intercept, a texture container (of the kinds that
// hold surfaces, or volumes when forVolume) as the texture's intercept. Any other identifier is
// logged with `unknownMessage`; a container asked for as base texture or resource is still
// handed out as its texture's intercept, anything else as the real call returned it.
void* HandOutContainer9(const Owner9& owner, REFIID riid, void* realContainer, bool forVolume,
                        const char* unknownMessage);
