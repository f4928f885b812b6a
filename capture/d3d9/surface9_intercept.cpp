#include "surface9_intercept.h"
#include "../hand_out.h"
#include "pixel_geometry9.h"

Surf9::Surf9(IDirect3DSurface9* real, const Owner9& owner)
    : ResourceIntercept(IID_IDirect3DSurface9, real, owner) {
  D3DSURFACE_DESC desc = {};
  if (SUCCEEDED(real->GetDesc(&desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel9(format_);
}

HRESULT STDMETHODCALLTYPE Surf9::QueryInterface(REFIID riid, void** ppvObj) {
  CaptureCallGuard lock;
  const GUID* const also[] = {&IID_IDirect3DResource9};
  return answerResourceQuery(riid, ppvObj, also, 1);
}

HRESULT STDMETHODCALLTYPE Surf9::GetContainer(REFIID riid, void** ppContainer) {
  CaptureCallGuard lock;
  GetContainerPayload p;
  p.Riid = &riid;
  record(p);
  return HandOutFetched(ppContainer, [&](void** out) { return real()->GetContainer(riid, out); },
                        [&](void* container) {
                          return HandOutContainer9(owner(), riid, container, false,
                                                   "Unknown REFIID passed to Surf9::GetContainer()");
                        });
}

HRESULT STDMETHODCALLTYPE Surf9::GetDesc(D3DSURFACE_DESC* pDesc) {
  CaptureCallGuard lock;
  recordCall(CmdGetDesc);
  return real()->GetDesc(pDesc);
}

HRESULT STDMETHODCALLTYPE Surf9::LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) {
  CaptureCallGuard lock;
  SurfaceLockRectPayload p;
  p.Rect = RectOrNullRecord(pRect);
  p.Flags = Flags;
  record(p);
  HRESULT hr = real()->LockRect(pLockedRect, pRect, Flags);
  if (TakeRectLock(lock_, hr, pLockedRect, Flags)) measureSurface(lock_, real(), pRect, format_, bitsPerPixel_);
  return hr;
}

HRESULT STDMETHODCALLTYPE Surf9::UnlockRect() {
  CaptureCallGuard lock;
  recordCall(CmdUnlockRect);
  CaptureRectUnlock(lock_);
  return real()->UnlockRect();
}

HRESULT STDMETHODCALLTYPE Surf9::GetDC(HDC* phdc) {
  CaptureCallGuard lock;
  recordCall(CmdGetDC);
  return real()->GetDC(phdc);
}

HRESULT STDMETHODCALLTYPE Surf9::ReleaseDC(HDC hdc) {
  CaptureCallGuard lock;
  recordCall(CmdReleaseDC);
  return real()->ReleaseDC(hdc);
}

namespace {
// The texture intercept of a real container that GetContainer returned for a texture interface,
// or null when it has none.
void* TextureContainerIntercept(REFIID riid, void* realContainer) {
  if (SameIid(riid, IID_IDirect3DTexture9))
    return FindIntercept<IDirect3DTexture9>(static_cast<IDirect3DTexture9*>(realContainer));
  if (SameIid(riid, IID_IDirect3DCubeTexture9))
    return FindIntercept<IDirect3DCubeTexture9>(static_cast<IDirect3DCubeTexture9*>(realContainer));
  return FindIntercept<IDirect3DVolumeTexture9>(static_cast<IDirect3DVolumeTexture9*>(realContainer));
}

// Surfaces live in textures and cube textures, volumes in volume textures.
bool IsTextureIid(REFIID riid, bool forVolume) {
  if (forVolume) return SameIid(riid, IID_IDirect3DVolumeTexture9);
  return SameIid(riid, IID_IDirect3DTexture9) || SameIid(riid, IID_IDirect3DCubeTexture9);
}
}  // namespace

void* HandOutContainer9(const Owner9& owner, REFIID riid, void* realContainer, bool forVolume,
                        const char* unknownMessage) {
  if (SameIid(riid, IID_IDirect3DDevice9)) {
    if (!owner.alive()) {
      LogError("ResourceIntercept::GetContainer: Device intercept already destroyed");
      return realContainer;
    }
    // The game gets the device intercept; the real device's extra reference goes back.
    static_cast<IUnknown*>(realContainer)->Release();
    owner.base->internalAddRef();
    return owner.device;
  }
  if (IsTextureIid(riid, forVolume)) {
    // Calls on the container must be recorded too: hand out the texture's intercept, which
    // takes over the reference the real call added. A container without one stays real.
    void* intercept = TextureContainerIntercept(riid, realContainer);
    return intercept ? intercept : realContainer;
  }
  LogError("%s", unknownMessage);
  // The base interfaces of a texture still lead to its intercept, so that calls on the
  // container are not lost to the capture.
  void* intercept = nullptr;
  if (SameIid(riid, IID_IDirect3DBaseTexture9))
    intercept = FindIntercept<IDirect3DBaseTexture9>(static_cast<IDirect3DBaseTexture9*>(realContainer));
  else if (SameIid(riid, IID_IDirect3DResource9))
    intercept = FindIntercept<IDirect3DResource9>(static_cast<IDirect3DResource9*>(realContainer));
  return intercept ? intercept : realContainer;
}
