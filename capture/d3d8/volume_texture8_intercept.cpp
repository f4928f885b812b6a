#include "volume_texture8_intercept.h"
#include "../hand_out.h"
#include "pixel_geometry8.h"

VolTex8::VolTex8(IDirect3DVolumeTexture8* real, const Owner8& owner)
    : BaseTextureIntercept(IID_IDirect3DVolumeTexture8, real, owner) {
  D3DVOLUME_DESC desc = {};
  if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel8(format_);
  locks_.allocate(real->GetLevelCount());
}

HRESULT STDMETHODCALLTYPE VolTex8::GetLevelDesc(UINT Level, D3DVOLUME_DESC* pDesc) {
  CaptureCallGuard lock;
  GetLevelDescPayload p;
  p.Level = Level;
  record(p);
  return real()->GetLevelDesc(Level, pDesc);
}

HRESULT STDMETHODCALLTYPE VolTex8::GetVolumeLevel(UINT Level, IDirect3DVolume8** ppVolumeLevel) {
  CaptureCallGuard lock;
  GetVolumeLevelPayload p;
  p.Level = Level;
  record(p);
  return HandOutFetched(ppVolumeLevel, [&](IDirect3DVolume8** out) { return real()->GetVolumeLevel(Level, out); },
                        [this](IDirect3DVolume8* v) { return HandOutVolume8(owner(), v); });
}

HRESULT STDMETHODCALLTYPE VolTex8::LockBox(UINT Level, D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox,
                                           DWORD Flags) {
  CaptureCallGuard lock;
  VolumeTextureLockBoxPayload p;
  p.Level = Level;
  p.Box = BoxOrNullRecord(pBox);
  p.Flags = Flags;
  record(p);
  HRESULT hr = real()->LockBox(Level, pLockedVolume, pBox, Flags);
  BoxLockRecord* levelLock = locks_.at(Level);
  if (levelLock && TakeBoxLock(*levelLock, hr, pLockedVolume, Flags))
    measureVolumeLevel(*levelLock, real(), Level, pBox, format_, bitsPerPixel_);
  return hr;
}

HRESULT STDMETHODCALLTYPE VolTex8::UnlockBox(UINT Level) {
  CaptureCallGuard lock;
  VolumeTextureUnlockBoxPayload p;
  p.Level = Level;
  record(p);
  if (BoxLockRecord* levelLock = locks_.at(Level)) CaptureBoxUnlock(*levelLock);
  return real()->UnlockBox(Level);
}

HRESULT STDMETHODCALLTYPE VolTex8::AddDirtyBox(const D3DBOX* pDirtyBox) {
  CaptureCallGuard lock;
  AddDirtyBoxPayload p;
  p.Box = BoxOrNullRecord(pDirtyBox);
  record(p);
  return real()->AddDirtyBox(pDirtyBox);
}
