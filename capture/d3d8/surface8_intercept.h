// The Direct3D 8 surface the game holds: created by the device, handed out by a device getter
#include "../hand_out.h"
// or taken from a texture level. Captures the texels of every writable lock at its unlock.
#pragma once
#include "resource8_wrap.h"

class Surf8 final : public ResourceIntercept<IDirect3DSurface8, Api8> {
 public:
  // Only for a real surface that has no intercept yet; takes over the caller's reference.
  Surf8(IDirect3DSurface8* real, const Owner8& owner);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObj) override;
  HRESULT STDMETHODCALLTYPE GetContainer(REFIID riid, void** ppContainer) override;
  HRESULT STDMETHODCALLTYPE GetDesc(D3DSURFACE_DESC* pDesc) override;
  HRESULT STDMETHODCALLTYPE LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
  HRESULT STDMETHODCALLTYPE UnlockRect() override;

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
void* HandOutContainer8(const Owner8& owner, REFIID riid, void* realContainer, bool forVolume,
                        const char* unknownMessage);

// The real GetContainer of a surface or volume (after its record), its container handed out as
// above.
template <class Real>
HRESULT ForwardGetContainer8(Real* real, const Owner8& owner, REFIID riid, void** ppContainer, bool forVolume,
                             const char* unknownMessage) {
  return HandOutFetched(
      ppContainer, [&](void** out) { return real->GetContainer(riid, out); },
      [&](void* container) { return HandOutContainer8(owner, riid, container, forVolume, unknownMessage); });
}
