#include "cube_texture8_intercept.h"
#include "../hand_out.h"
#include "pixel_geometry8.h"

CubeTex8::CubeTex8(IDirect3DCubeTexture8* real, const Owner8& owner)
    : BaseTextureIntercept(IID_IDirect3DCubeTexture8, real, owner) {
  D3DSURFACE_DESC desc = {};
  if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel8(format_);
  locks_.allocate(real->GetLevelCount(), Faces);
}

HRESULT STDMETHODCALLTYPE CubeTex8::GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) {
  CaptureCallGuard lock;
  GetLevelDescPayload p;
  p.Level = Level;
  record(p);
  return real()->GetLevelDesc(Level, pDesc);
}

HRESULT STDMETHODCALLTYPE CubeTex8::GetCubeMapSurface(D3DCUBEMAP_FACES FaceType, UINT Level,
                                                      IDirect3DSurface8** ppCubeMapSurface) {
  CaptureCallGuard lock;
  GetCubeMapSurfacePayload p;
  p.FaceType = FaceType;
  p.Level = Level;
  record(p);
  return HandOutFetched(
      ppCubeMapSurface, [&](IDirect3DSurface8** out) { return real()->GetCubeMapSurface(FaceType, Level, out); },
      [this](IDirect3DSurface8* s) { return HandOutSurface8(owner(), s); });
}

HRESULT STDMETHODCALLTYPE CubeTex8::LockRect(D3DCUBEMAP_FACES FaceType, UINT Level, D3DLOCKED_RECT* pLockedRect,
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

HRESULT STDMETHODCALLTYPE CubeTex8::UnlockRect(D3DCUBEMAP_FACES FaceType, UINT Level) {
  CaptureCallGuard lock;
  CubeTextureUnlockRectPayload p;
  p.FaceType = FaceType;
  p.Level = Level;
  record(p);
  if (LockRecord* faceLock = lockOf(FaceType, Level)) CaptureRectUnlock(*faceLock);
  return real()->UnlockRect(FaceType, Level);
}

HRESULT STDMETHODCALLTYPE CubeTex8::AddDirtyRect(D3DCUBEMAP_FACES FaceType, const RECT* pDirtyRect) {
  CaptureCallGuard lock;
  CubeTextureAddDirtyRectPayload p;
  p.FaceType = FaceType;
  p.Rect = RectOrNullRecord(pDirtyRect);
  record(p);
  return real()->AddDirtyRect(FaceType, pDirtyRect);
}
