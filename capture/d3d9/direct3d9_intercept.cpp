/*
 * Records the adapter queries a Direct3D 9 game makes and passes them to the real IDirect3D9,
 * whose answer goes back unchanged. Apart from the multisample check, which is handed to the base
 * class, each query takes the capture lock, records its input arguments and only then calls real_.
 */
#include "direct3d9_intercept.h"
#include "device9_intercept.h"
#include "records/top_level_payloads.h"

// Generates the shared template's code here, where device9_intercept.h is included; the header
// only forward-declares D3DDev9, which the base class creates.
template class Direct3DIntercept<Direct3DApi9>;

ID3D9Intercept::ID3D9Intercept(IDirect3D9* real) : Direct3DIntercept(real) {}

ID3D9Intercept::~ID3D9Intercept() {}

UINT STDMETHODCALLTYPE ID3D9Intercept::GetAdapterModeCount(UINT Adapter, D3DFORMAT Format) {
  CaptureCallGuard lock;
  GetAdapterModeCountPayload9 p;
  p.Adapter = Adapter;
  p.Format = Format;
  record(p);
  return real_->GetAdapterModeCount(Adapter, Format);
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::EnumAdapterModes(UINT Adapter, D3DFORMAT Format, UINT Mode,
                                                           D3DDISPLAYMODE* pMode) {
  CaptureCallGuard lock;
  EnumAdapterModesPayload9 p;
  p.Adapter = Adapter;
  p.Format = Format;
  p.Mode = Mode;
  // pMode is left out of the record because the runtime fills it only in the call below.
  record(p);
  return real_->EnumAdapterModes(Adapter, Format, Mode, pMode);
}

// pQualityLevels is an answer of the runtime and is not recorded.
HRESULT STDMETHODCALLTYPE ID3D9Intercept::CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType,
                                                                     D3DFORMAT SurfaceFormat, BOOL Windowed,
                                                                     D3DMULTISAMPLE_TYPE MultiSampleType,
                                                                     DWORD* pQualityLevels) {
  return checkDeviceMultiSampleType(Adapter, DeviceType, SurfaceFormat, Windowed, MultiSampleType, pQualityLevels);
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::CheckDeviceFormatConversion(UINT Adapter, D3DDEVTYPE DeviceType,
                                                                      D3DFORMAT SourceFormat, D3DFORMAT TargetFormat) {
  CaptureCallGuard lock;
  CheckDeviceFormatConversionPayload p;
  p.Adapter = Adapter;
  p.DeviceType = DeviceType;
  p.SourceFormat = SourceFormat;
  p.TargetFormat = TargetFormat;
  record(p);
  return real_->CheckDeviceFormatConversion(Adapter, DeviceType, SourceFormat, TargetFormat);
}
