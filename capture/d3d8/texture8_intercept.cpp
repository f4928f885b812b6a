#include "texture8_intercept.h"
#include "../hand_out.h"
#include "pixel_geometry8.h"

Tex8::Tex8(IDirect3DTexture8* real, const Owner8& owner) : BaseTextureIntercept(IID_IDirect3DTexture8, real, owner) {
  D3DSURFACE_DESC desc = {};
  if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel8(format_);
  locks_.allocate(real->GetLevelCount());
}

HRESULT STDMETHODCALLTYPE Tex8::GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) {
  CaptureCallGuard lock;
  GetLevelDescPayload p;
  p.Level = Level;
  record(p);
  return real()->GetLevelDesc(Level, pDesc);
}

HRESULT STDMETHODCALLTYPE Tex8::GetSurfaceLevel(UINT Level, IDirect3DSurface8** ppSurfaceLevel) {
  CaptureCallGuard lock;
  GetSurfaceLevelPayload p;
  p.Level = Level;
  record(p);
  return HandOutFetched(ppSurfaceLevel, [&](IDirect3DSurface8** out) { return real()->GetSurfaceLevel(Level, out); },
                        [this](IDirect3DSurface8* s) { return HandOutSurface8(owner(), s); });
}

HRESULT STDMETHODCALLTYPE Tex8::LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) {
  CaptureCallGuard lock;
  TextureLockRectPayload p;
  p.Level = Level;
  p.Rect = RectOrNullRecord(pRect);
  p.Flags = Flags;
  record(p);
  HRESULT hr = real()->LockRect(Level, pLockedRect, pRect, Flags);
  LockRecord* levelLock = locks_.at(Level);
  if (levelLock && TakeRectLock(*levelLock, hr, pLockedRect, Flags))
    measureLevel(*levelLock, real(), Level, pRect, format_, bitsPerPixel_);
  return hr;
}

HRESULT STDMETHODCALLTYPE Tex8::UnlockRect(UINT Level) {
  CaptureCallGuard lock;
  TextureUnlockRectPayload p;
  p.Level = Level;
  record(p);
  if (LockRecord* levelLock = locks_.at(Level)) CaptureRectUnlock(*levelLock);
  return real()->UnlockRect(Level);
}

HRESULT STDMETHODCALLTYPE Tex8::AddDirtyRect(const RECT* pDirtyRect) {
  CaptureCallGuard lock;
  TextureAddDirtyRectPayload p;
  p.Rect = RectOrNullRecord(pDirtyRect);
  record(p);
  return real()->AddDirtyRect(pDirtyRect);
}
