#include "direct3d9_intercept.h"
#include <new>
#include "device9_intercept.h"
#include "records/top_level_payloads.h"

ID3D9Intercept::ID3D9Intercept(IDirect3D9* real) : Direct3DInterceptBase(IID_IDirect3D9, real) {}

ID3D9Intercept::~ID3D9Intercept() {}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::QueryInterface(REFIID riid, void** ppvObject) {
  CaptureCallGuard lock;
  return answerQueryInterface(riid, ppvObject, static_cast<IDirect3D9*>(this));
}

ULONG STDMETHODCALLTYPE ID3D9Intercept::AddRef() {
  return recordedAddRef();
}

ULONG STDMETHODCALLTYPE ID3D9Intercept::Release() {
  return recordedRelease();
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::RegisterSoftwareDevice(void* pInitializeFunction) {
  return registerSoftwareDevice(pInitializeFunction, "IDirect3D9::RegisterSoftwareDevice not supported");
}

UINT STDMETHODCALLTYPE ID3D9Intercept::GetAdapterCount() {
  return adapterCount();
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::GetAdapterIdentifier(UINT Adapter, DWORD Flags,
                                                               D3DADAPTER_IDENTIFIER9* pIdentifier) {
  return adapterIdentifier(Adapter, Flags, pIdentifier);
}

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
  record(p);
  return real_->EnumAdapterModes(Adapter, Format, Mode, pMode);
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) {
  return adapterDisplayMode(Adapter, pMode);
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::CheckDeviceType(UINT Adapter, D3DDEVTYPE CheckType, D3DFORMAT DisplayFormat,
                                                          D3DFORMAT BackBufferFormat, BOOL Windowed) {
  return checkDeviceType(Adapter, CheckType, DisplayFormat, BackBufferFormat, Windowed);
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType,
                                                            D3DFORMAT AdapterFormat, DWORD Usage,
                                                            D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) {
  return checkDeviceFormat(Adapter, DeviceType, AdapterFormat, Usage, RType, CheckFormat);
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType,
                                                                     D3DFORMAT SurfaceFormat, BOOL Windowed,
                                                                     D3DMULTISAMPLE_TYPE MultiSampleType,
                                                                     DWORD* pQualityLevels) {
  return checkDeviceMultiSampleType(Adapter, DeviceType, SurfaceFormat, Windowed, MultiSampleType, pQualityLevels);
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType,
                                                                 D3DFORMAT AdapterFormat, D3DFORMAT RenderTargetFormat,
                                                                 D3DFORMAT DepthStencilFormat) {
  return checkDepthStencilMatch(Adapter, DeviceType, AdapterFormat, RenderTargetFormat, DepthStencilFormat);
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

HRESULT STDMETHODCALLTYPE ID3D9Intercept::GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) {
  return deviceCaps(Adapter, DeviceType, pCaps);
}

HMONITOR STDMETHODCALLTYPE ID3D9Intercept::GetAdapterMonitor(UINT Adapter) {
  return adapterMonitor(Adapter);
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow,
                                                       DWORD BehaviorFlags,
                                                       D3DPRESENT_PARAMETERS* pPresentationParameters,
                                                       IDirect3DDevice9** ppReturnedDeviceInterface) {
  CaptureCallGuard lock;
  // Nowhere to put the device: answered as the system runtime does, before anything is created
  // or recorded, so that a replay never makes a device that the capture never numbered.
  if (!ppReturnedDeviceInterface) return D3DERR_INVALIDCALL;
  // The intercept's memory comes first: once the real device exists, the game must get it
  // wrapped and recorded, or not at all.
  void* deviceMemory = ::operator new(sizeof(D3DDev9), std::nothrow);
  if (!deviceMemory) {
    LogError("ID3D9Intercept::CreateDevice: Failed to create D3DDev9 object");
    *ppReturnedDeviceInterface = nullptr;
    return E_OUTOFMEMORY;
  }
  CreateDevicePayload9 p;
  p.Adapter = Adapter;
  p.DeviceType = DeviceType;
  p.BehaviorFlags = BehaviorFlags;
  p.Present.load(pPresentationParameters, true);  // null records as zeros
  record(p);
  if (!pPresentationParameters) {
    // The system runtime rejects it; the recorded zeros (swap effect 0) fail at replay alike.
    ::operator delete(deviceMemory);
    *ppReturnedDeviceInterface = nullptr;
    return D3DERR_INVALIDCALL;
  }
  IDirect3DDevice9* realDevice = nullptr;
  HRESULT hr = real_->CreateDevice(Adapter, DeviceType, hFocusWindow, BehaviorFlags, pPresentationParameters,
                                   &realDevice);
  if (FAILED(hr) || !realDevice) {
    ::operator delete(deviceMemory);
    *ppReturnedDeviceInterface = realDevice;
    return hr;
  }
  *ppReturnedDeviceInterface = handOutDevice(deviceMemory, realDevice);
  return hr;
}

IDirect3DDevice9* ID3D9Intercept::handOutDevice(void* deviceMemory, IDirect3DDevice9* realDevice) {
  return new (deviceMemory) D3DDev9(this, realDevice);
}
