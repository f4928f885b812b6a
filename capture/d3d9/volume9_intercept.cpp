#include "volume9_intercept.h"
#include "../hand_out.h"
#include "pixel_geometry9.h"
#include "surface9_intercept.h"

Vol9::Vol9(IDirect3DVolume9* real, const Owner9& owner) : ResourceIntercept(IID_IDirect3DVolume9, real, owner) {
  D3DVOLUME_DESC desc = {};
  if (SUCCEEDED(real->GetDesc(&desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel9(format_);
}

HRESULT STDMETHODCALLTYPE Vol9::QueryInterface(REFIID riid, void** ppvObj) {
  CaptureCallGuard lock;
  return answerResourceQuery(riid, ppvObj, nullptr, 0);
}

HRESULT STDMETHODCALLTYPE Vol9::GetContainer(REFIID riid, void** ppContainer) {
  CaptureCallGuard lock;
  GetContainerPayload p;
  p.Riid = &riid;
  record(p);
  return HandOutFetched(ppContainer, [&](void** out) { return real()->GetContainer(riid, out); },
                        [&](void* container) {
                          return HandOutContainer9(owner(), riid, container, true,
                                                   "Unknown REFIID passed to Vol9::GetContainer()");
                        });
}

HRESULT STDMETHODCALLTYPE Vol9::GetDesc(D3DVOLUME_DESC* pDesc) {
  CaptureCallGuard lock;
  recordCall(CmdGetDesc);
  return real()->GetDesc(pDesc);
}

HRESULT STDMETHODCALLTYPE Vol9::LockBox(D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags) {
  CaptureCallGuard lock;
  VolumeLockBoxPayload p;
  p.Box = BoxOrNullRecord(pBox);
  p.Flags = Flags;
  record(p);
  HRESULT hr = real()->LockBox(pLockedVolume, pBox, Flags);
  if (TakeBoxLock(lock_, hr, pLockedVolume, Flags)) measureVolume(lock_, real(), pBox, format_, bitsPerPixel_);
  return hr;
}

HRESULT STDMETHODCALLTYPE Vol9::UnlockBox() {
  CaptureCallGuard lock;
  recordCall(CmdUnlockBox);
  CaptureBoxUnlock(lock_);
  return real()->UnlockBox();
}
