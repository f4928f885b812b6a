#include "texture9_intercept.h"
#include "../hand_out.h"
#include <new>
#include "pixel_geometry9.h"

Tex9::Tex9(IDirect3DTexture9* real, const Owner9& owner)
    : BaseTexture9Intercept(IID_IDirect3DTexture9, real, owner) {
  D3DSURFACE_DESC desc = {};
  if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel9(format_);
  const UINT levels = real->GetLevelCount();
  locks_.reset(new (std::nothrow) LockRecord[levels ? levels : 1]());
  levels_ = locks_ ? levels : 0;
}

HRESULT STDMETHODCALLTYPE Tex9::GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) {
  CaptureCallGuard lock;
  GetLevelDescPayload p;
  p.Level = Level;
  record(p);
  return real()->GetLevelDesc(Level, pDesc);
}

HRESULT STDMETHODCALLTYPE Tex9::GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel) {
  CaptureCallGuard lock;
  GetSurfaceLevelPayload p;
  p.Level = Level;
  record(p);
  return HandOutFetched(ppSurfaceLevel, [&](IDirect3DSurface9** out) { return real()->GetSurfaceLevel(Level, out); },
                        [this](IDirect3DSurface9* s) { return HandOutSurface9(owner(), s); });
}

HRESULT STDMETHODCALLTYPE Tex9::LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) {
  CaptureCallGuard lock;
  TextureLockRectPayload p;
  p.Level = Level;
  p.Rect = RectOrNullRecord(pRect);
  p.Flags = Flags;
  record(p);
  HRESULT hr = real()->LockRect(Level, pLockedRect, pRect, Flags);
  LockRecord* levelLock = lockOf(Level);
  if (levelLock && TakeRectLock(*levelLock, hr, pLockedRect, Flags))
    measureLevel(*levelLock, real(), Level, pRect, format_, bitsPerPixel_);
  return hr;
}

HRESULT STDMETHODCALLTYPE Tex9::UnlockRect(UINT Level) {
  CaptureCallGuard lock;
  TextureUnlockRectPayload p;
  p.Level = Level;
  record(p);
  if (LockRecord* levelLock = lockOf(Level)) CaptureRectUnlock(*levelLock);
  return real()->UnlockRect(Level);
}

HRESULT STDMETHODCALLTYPE Tex9::AddDirtyRect(const RECT* pDirtyRect) {
  CaptureCallGuard lock;
  TextureAddDirtyRectPayload p;
  p.Rect = RectOrNullRecord(pDirtyRect);
  record(p);
  return real()->AddDirtyRect(pDirtyRect);
}
