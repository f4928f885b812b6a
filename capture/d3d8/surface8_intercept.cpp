#include "surface8_intercept.h"
#include "pixel_geometry8.h"

Surf8::Surf8(IDirect3DSurface8* real, const Owner8& owner)
    : ResourceIntercept(IID_IDirect3DSurface8, real, owner) {
  D3DSURFACE_DESC desc = {};
  if (SUCCEEDED(real->GetDesc(&desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel8(format_);
}

HRESULT STDMETHODCALLTYPE Surf8::QueryInterface(REFIID riid, void** ppvObj) {
  CaptureCallGuard lock;
  return answerResourceQuery(riid, ppvObj, nullptr, 0);
}

HRESULT STDMETHODCALLTYPE Surf8::GetContainer(REFIID riid, void** ppContainer) {
  CaptureCallGuard lock;
  GetContainerPayload p;
  p.Riid = &riid;
  record(p);
  return ForwardGetContainer8(real(), owner(), riid, ppContainer, false,
                              "Unknown REFIID passed to Surf8::GetContainer()");
}

HRESULT STDMETHODCALLTYPE Surf8::GetDesc(D3DSURFACE_DESC* pDesc) {
  CaptureCallGuard lock;
  recordCall(CmdGetDesc);
  return real()->GetDesc(pDesc);
}

HRESULT STDMETHODCALLTYPE Surf8::LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) {
  CaptureCallGuard lock;
  SurfaceLockRectPayload p;
  p.Rect = RectOrNullRecord(pRect);
  p.Flags = Flags;
  record(p);
  HRESULT hr = real()->LockRect(pLockedRect, pRect, Flags);
  if (TakeRectLock(lock_, hr, pLockedRect, Flags)) measureSurface(lock_, real(), pRect, format_, bitsPerPixel_);
  return hr;
}

HRESULT STDMETHODCALLTYPE Surf8::UnlockRect() {
  CaptureCallGuard lock;
  recordCall(CmdUnlockRect);
  CaptureRectUnlock(lock_);
  return real()->UnlockRect();
}

namespace {
// The texture intercept of a real container that GetContainer returned for a texture interface,
// or null when it has none.
void* TextureContainerIntercept(REFIID riid, void* realContainer) {
  if (SameIid(riid, IID_IDirect3DTexture8))
    return FindIntercept<IDirect3DTexture8>(static_cast<IDirect3DTexture8*>(realContainer));
  if (SameIid(riid, IID_IDirect3DCubeTexture8))
    return FindIntercept<IDirect3DCubeTexture8>(static_cast<IDirect3DCubeTexture8*>(realContainer));
  return FindIntercept<IDirect3DVolumeTexture8>(static_cast<IDirect3DVolumeTexture8*>(realContainer));
}

// Surfaces live in textures and cube textures, volumes in volume textures.
bool IsTextureIid(REFIID riid, bool forVolume) {
  if (forVolume) return SameIid(riid, IID_IDirect3DVolumeTexture8);
  return SameIid(riid, IID_IDirect3DTexture8) || SameIid(riid, IID_IDirect3DCubeTexture8);
}
}  // namespace

void* HandOutContainer8(const Owner8& owner, REFIID riid, void* realContainer, bool forVolume,
                        const char* unknownMessage) {
  if (SameIid(riid, IID_IDirect3DDevice8)) {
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
  if (SameIid(riid, IID_IDirect3DBaseTexture8))
    intercept = FindIntercept<IDirect3DBaseTexture8>(static_cast<IDirect3DBaseTexture8*>(realContainer));
  else if (SameIid(riid, IID_IDirect3DResource8))
    intercept = FindIntercept<IDirect3DResource8>(static_cast<IDirect3DResource8*>(realContainer));
  return intercept ? intercept : realContainer;
}
