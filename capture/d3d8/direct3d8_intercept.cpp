#include "direct3d8_intercept.h"
#include <new>
#include "device8_intercept.h"
#include "records/top_level_payloads.h"

ID3D8Intercept::ID3D8Intercept(IDirect3D8* real) : Direct3DInterceptBase(IID_IDirect3D8, real) {}

ID3D8Intercept::~ID3D8Intercept() {}

HRESULT STDMETHODCALLTYPE ID3D8Intercept::QueryInterface(REFIID riid, void** ppvObject) {
  CaptureCallGuard lock;
  return answerQueryInterface(riid, ppvObject, static_cast<IDirect3D8*>(this));
}

ULONG STDMETHODCALLTYPE ID3D8Intercept::AddRef() {
  return recordedAddRef();
}

ULONG STDMETHODCALLTYPE ID3D8Intercept::Release() {
  return recordedRelease();
}

HRESULT STDMETHODCALLTYPE ID3D8Intercept::RegisterSoftwareDevice(void* pInitializeFunction) {
  return registerSoftwareDevice(pInitializeFunction, "IDirect3D8::RegisterSoftwareDevice not supported");
}

UINT STDMETHODCALLTYPE ID3D8Intercept::GetAdapterCount() {
  return adapterCount();
}

HRESULT STDMETHODCALLTYPE ID3D8Intercept::GetAdapterIdentifier(UINT Adapter, DWORD Flags,
                                                               D3DADAPTER_IDENTIFIER8* pIdentifier) {
  return adapterIdentifier(Adapter, Flags, pIdentifier);
}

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

HRESULT STDMETHODCALLTYPE ID3D8Intercept::GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) {
  return adapterDisplayMode(Adapter, pMode);
}

HRESULT STDMETHODCALLTYPE ID3D8Intercept::CheckDeviceType(UINT Adapter, D3DDEVTYPE CheckType, D3DFORMAT DisplayFormat,
                                                          D3DFORMAT BackBufferFormat, BOOL Windowed) {
  return checkDeviceType(Adapter, CheckType, DisplayFormat, BackBufferFormat, Windowed);
}

HRESULT STDMETHODCALLTYPE ID3D8Intercept::CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType,
                                                            D3DFORMAT AdapterFormat, DWORD Usage,
                                                            D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) {
  return checkDeviceFormat(Adapter, DeviceType, AdapterFormat, Usage, RType, CheckFormat);
}

HRESULT STDMETHODCALLTYPE ID3D8Intercept::CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType,
                                                                     D3DFORMAT SurfaceFormat, BOOL Windowed,
                                                                     D3DMULTISAMPLE_TYPE MultiSampleType) {
  return checkDeviceMultiSampleType(Adapter, DeviceType, SurfaceFormat, Windowed, MultiSampleType);
}

HRESULT STDMETHODCALLTYPE ID3D8Intercept::CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType,
                                                                 D3DFORMAT AdapterFormat, D3DFORMAT RenderTargetFormat,
                                                                 D3DFORMAT DepthStencilFormat) {
  return checkDepthStencilMatch(Adapter, DeviceType, AdapterFormat, RenderTargetFormat, DepthStencilFormat);
}

HRESULT STDMETHODCALLTYPE ID3D8Intercept::GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS8* pCaps) {
  return deviceCaps(Adapter, DeviceType, pCaps);
}

HMONITOR STDMETHODCALLTYPE ID3D8Intercept::GetAdapterMonitor(UINT Adapter) {
  return adapterMonitor(Adapter);
}

HRESULT STDMETHODCALLTYPE ID3D8Intercept::CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow,
                                                       DWORD BehaviorFlags,
                                                       D3DPRESENT_PARAMETERS* pPresentationParameters,
                                                       IDirect3DDevice8** ppReturnedDeviceInterface) {
  CaptureCallGuard lock;
  // Nowhere to put the device: answered as the system runtime does, before anything is created
  // or recorded, so that a replay never makes a device that the capture never numbered.
  if (!ppReturnedDeviceInterface) return D3DERR_INVALIDCALL;
  // The intercept's memory comes first: once the real device exists, the game must get it
  // wrapped and recorded, or not at all.
  void* deviceMemory = ::operator new(sizeof(D3D8Dev), std::nothrow);
  if (!deviceMemory) {
    LogError("ID3D8Intercept::CreateDevice: Failed to create D3D8Dev object");
    *ppReturnedDeviceInterface = nullptr;
    return E_OUTOFMEMORY;
  }
  CreateDevicePayload8 p;
  p.Adapter = Adapter;
  p.DeviceType = DeviceType;
  p.BehaviorFlags = BehaviorFlags;
  p.Present.load(pPresentationParameters, false);  // null records as zeros
  record(p);
  if (!pPresentationParameters) {
    // The system runtime rejects it; the recorded zeros (swap effect 0) fail at replay alike.
    ::operator delete(deviceMemory);
    *ppReturnedDeviceInterface = nullptr;
    return D3DERR_INVALIDCALL;
  }
  IDirect3DDevice8* realDevice = nullptr;
  HRESULT hr = real_->CreateDevice(Adapter, DeviceType, hFocusWindow, BehaviorFlags, pPresentationParameters,
                                   &realDevice);
  if (FAILED(hr) || !realDevice) {
    ::operator delete(deviceMemory);
    *ppReturnedDeviceInterface = realDevice;
    return hr;
  }
  *ppReturnedDeviceInterface = new (deviceMemory) D3D8Dev(this, realDevice);
  return hr;
}
