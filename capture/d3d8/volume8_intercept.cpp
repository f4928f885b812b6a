#include "volume8_intercept.h"
#include "pixel_geometry8.h"
#include "surface8_intercept.h"

Vol8::Vol8(IDirect3DVolume8* real, const Owner8& owner) : ResourceIntercept(IID_IDirect3DVolume8, real, owner) {
  D3DVOLUME_DESC desc = {};
  if (SUCCEEDED(real->GetDesc(&desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel8(format_);
}

HRESULT STDMETHODCALLTYPE Vol8::QueryInterface(REFIID riid, void** ppvObj) {
  CaptureCallGuard lock;
  return answerResourceQuery(riid, ppvObj, nullptr, 0);
}

HRESULT STDMETHODCALLTYPE Vol8::GetContainer(REFIID riid, void** ppContainer) {
  CaptureCallGuard lock;
  GetContainerPayload p;
  p.Riid = &riid;
  record(p);
  return ForwardGetContainer8(real(), owner(), riid, ppContainer, true,
                              "Unknown REFIID passed to Vol8::GetContainer()");
}

HRESULT STDMETHODCALLTYPE Vol8::GetDesc(D3DVOLUME_DESC* pDesc) {
  CaptureCallGuard lock;
  recordCall(CmdGetDesc);
  return real()->GetDesc(pDesc);
}

HRESULT STDMETHODCALLTYPE Vol8::LockBox(D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags) {
  CaptureCallGuard lock;
  VolumeLockBoxPayload p;
  p.Box = BoxOrNullRecord(pBox);
  p.Flags = Flags;
  record(p);
  HRESULT hr = real()->LockBox(pLockedVolume, pBox, Flags);
  if (TakeBoxLock(lock_, hr, pLockedVolume, Flags)) measureVolume(lock_, real(), pBox, format_, bitsPerPixel_);
  return hr;
}

HRESULT STDMETHODCALLTYPE Vol8::UnlockBox() {
  CaptureCallGuard lock;
  recordCall(CmdUnlockBox);
  CaptureBoxUnlock(lock_);
  return real()->UnlockBox();
}
