/*
 * Supplies the Direct3D 8 side of the top-level intercept. The two adapter-mode queries take the
 * guard, record their arguments and then ask the real object, while the multisample check goes to
 * the shared base.
 */
#include "direct3d8_intercept.h"
#include "device8_intercept.h"
#include "records/top_level_payloads.h"

// Emits the shared base's members here, where device8_intercept.h has been included for D3D8Dev.
template class Direct3DIntercept<Direct3DApi8>;

ID3D8Intercept::ID3D8Intercept(IDirect3D8* real) : Direct3DIntercept(real) {}

ID3D8Intercept::~ID3D8Intercept() {}

UINT STDMETHODCALLTYPE ID3D8Intercept::GetAdapterModeCount(UINT Adapter) {
  CaptureCallGuard lock;
  GetAdapterModeCountPayload8 p;
  p.Adapter = Adapter;
  record(p);
  return real_->GetAdapterModeCount(Adapter);
}

HRESULT STDMETHODCALLTYPE ID3D8Intercept::EnumAdapterModes(UINT Adapter, UINT Mode, D3DDISPLAYMODE* pMode) {
  CaptureCallGuard lock;
  EnumAdapterModesPayload8 p;
  p.Adapter = Adapter;
  p.Mode = Mode;
  record(p);
  return real_->EnumAdapterModes(Adapter, Mode, pMode);
}

HRESULT STDMETHODCALLTYPE ID3D8Intercept::CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType,
                                                                     D3DFORMAT SurfaceFormat, BOOL Windowed,
                                                                     D3DMULTISAMPLE_TYPE MultiSampleType) {
  return checkDeviceMultiSampleType(Adapter, DeviceType, SurfaceFormat, Windowed, MultiSampleType);
}
