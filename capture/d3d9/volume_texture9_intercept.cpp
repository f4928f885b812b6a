#include "volume_texture9_intercept.h"
#include "../hand_out.h"
#include <new>
#include "pixel_geometry9.h"

VolTex9::VolTex9(IDirect3DVolumeTexture9* real, const Owner9& owner)
    : BaseTexture9Intercept(IID_IDirect3DVolumeTexture9, real, owner) {
  D3DVOLUME_DESC desc = {};
  if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel9(format_);
  const UINT levels = real->GetLevelCount();
  locks_.reset(new (std::nothrow) BoxLockRecord[levels ? levels : 1]());
  levels_ = locks_ ? levels : 0;
}

HRESULT STDMETHODCALLTYPE VolTex9::GetLevelDesc(UINT Level, D3DVOLUME_DESC* pDesc) {
  CaptureCallGuard lock;
  GetLevelDescPayload p;
  p.Level = Level;
  record(p);
  return real()->GetLevelDesc(Level, pDesc);
}

HRESULT STDMETHODCALLTYPE VolTex9::GetVolumeLevel(UINT Level, IDirect3DVolume9** ppVolumeLevel) {
  CaptureCallGuard lock;
  GetVolumeLevelPayload p;
  p.Level = Level;
  record(p);
  return HandOutFetched(ppVolumeLevel, [&](IDirect3DVolume9** out) { return real()->GetVolumeLevel(Level, out); },
                        [this](IDirect3DVolume9* v) { return HandOutVolume9(owner(), v); });
}

HRESULT STDMETHODCALLTYPE VolTex9::LockBox(UINT Level, D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox,
                                           DWORD Flags) {
  CaptureCallGuard lock;
  VolumeTextureLockBoxPayload p;
  p.Level = Level;
  p.Box = BoxOrNullRecord(pBox);
  p.Flags = Flags;
  record(p);
  HRESULT hr = real()->LockBox(Level, pLockedVolume, pBox, Flags);
  BoxLockRecord* levelLock = lockOf(Level);
  if (levelLock && TakeBoxLock(*levelLock, hr, pLockedVolume, Flags))
    measureVolumeLevel(*levelLock, real(), Level, pBox, format_, bitsPerPixel_);
  return hr;
}

HRESULT STDMETHODCALLTYPE VolTex9::UnlockBox(UINT Level) {
  CaptureCallGuard lock;
  VolumeTextureUnlockBoxPayload p;
  p.Level = Level;
  record(p);
  if (BoxLockRecord* levelLock = lockOf(Level)) CaptureBoxUnlock(*levelLock);
  return real()->UnlockBox(Level);
}

HRESULT STDMETHODCALLTYPE VolTex9::AddDirtyBox(const D3DBOX* pDirtyBox) {
  CaptureCallGuard lock;
  AddDirtyBoxPayload p;
  p.Box = BoxOrNullRecord(pDirtyBox);
  record(p);
  return real()->AddDirtyBox(pDirtyBox);
}
