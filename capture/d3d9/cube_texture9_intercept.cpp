#include "cube_texture9_intercept.h"
#include "../hand_out.h"
#include <new>
#include "pixel_geometry9.h"

CubeTex9::CubeTex9(IDirect3DCubeTexture9* real, const Owner9& owner)
    : BaseTexture9Intercept(IID_IDirect3DCubeTexture9, real, owner) {
  D3DSURFACE_DESC desc = {};
  if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel9(format_);
  const UINT levels = real->GetLevelCount();
  locks_.reset(new (std::nothrow) LockRecord[(levels ? levels : 1) * Faces]());
  levels_ = locks_ ? levels : 0;
}

HRESULT STDMETHODCALLTYPE CubeTex9::GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) {
  CaptureCallGuard lock;
  GetLevelDescPayload p;
  p.Level = Level;
  record(p);
  return real()->GetLevelDesc(Level, pDesc);
}

HRESULT STDMETHODCALLTYPE CubeTex9::GetCubeMapSurface(D3DCUBEMAP_FACES FaceType, UINT Level,
                                                      IDirect3DSurface9** ppCubeMapSurface) {
  CaptureCallGuard lock;
  GetCubeMapSurfacePayload p;
  p.FaceType = FaceType;
  p.Level = Level;
  record(p);
  return HandOutFetched(
      ppCubeMapSurface, [&](IDirect3DSurface9** out) { return real()->GetCubeMapSurface(FaceType, Level, out); },
      [this](IDirect3DSurface9* s) { return HandOutSurface9(owner(), s); });
}

HRESULT STDMETHODCALLTYPE CubeTex9::LockRect(D3DCUBEMAP_FACES FaceType, UINT Level, D3DLOCKED_RECT* pLockedRect,
                                             const RECT* pRect, DWORD Flags) {
  CaptureCallGuard lock;
  CubeTextureLockRectPayload p;
  p.FaceType = FaceType;
  p.Level = Level;
  p.Rect = RectOrNullRecord(pRect);
  p.Flags = Flags;
  record(p);
  HRESULT hr = real()->LockRect(FaceType, Level, pLockedRect, pRect, Flags);
  LockRecord* faceLock = lockOf(FaceType, Level);
  if (faceLock && TakeRectLock(*faceLock, hr, pLockedRect, Flags))
    measureLevel(*faceLock, real(), Level, pRect, format_, bitsPerPixel_);
  return hr;
}

HRESULT STDMETHODCALLTYPE CubeTex9::UnlockRect(D3DCUBEMAP_FACES FaceType, UINT Level) {
  CaptureCallGuard lock;
  CubeTextureUnlockRectPayload p;
  p.FaceType = FaceType;
  p.Level = Level;
  record(p);
  if (LockRecord* faceLock = lockOf(FaceType, Level)) CaptureRectUnlock(*faceLock);
  return real()->UnlockRect(FaceType, Level);
}

HRESULT STDMETHODCALLTYPE CubeTex9::AddDirtyRect(D3DCUBEMAP_FACES FaceType, const RECT* pDirtyRect) {
  CaptureCallGuard lock;
  CubeTextureAddDirtyRectPayload p;
  p.FaceType = FaceType;
  p.Rect = RectOrNullRecord(pDirtyRect);
  record(p);
  return real()->AddDirtyRect(FaceType, pDirtyRect);
}
