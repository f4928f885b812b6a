#include "direct3d9_intercept.h"
#include <new>
#include "device9_intercept.h"
#include "records/top_level_payloads.h"

ID3D9Intercept::ID3D9Intercept(IDirect3D9* real) : InterceptBase(IID_IDirect3D9), real_(real) {}

ID3D9Intercept::~ID3D9Intercept() { FlushCaptureStreams(); }

ULONG ID3D9Intercept::internalAddRef() {
  CaptureCallGuard lock;
  return addCountedReference(real_);
}

ULONG ID3D9Intercept::internalRelease() {
  CaptureCallGuard lock;
  return dropCountedReference(real_);
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::QueryInterface(REFIID riid, void** ppvObject) {
  CaptureCallGuard lock;
  return answerQueryInterface(riid, ppvObject, static_cast<IDirect3D9*>(this));
}

ULONG STDMETHODCALLTYPE ID3D9Intercept::AddRef() {
  CaptureCallGuard lock;
  AddRefPayload p;
  record(p);
  return addCountedReference(real_);
}

ULONG STDMETHODCALLTYPE ID3D9Intercept::Release() {
  CaptureCallGuard lock;
  ReleasePayload p;
  record(p);
  return dropCountedReference(real_);
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::RegisterSoftwareDevice(void* pInitializeFunction) {
  CaptureCallGuard lock;
  if (CaptureOn()) LogError("IDirect3D9::RegisterSoftwareDevice not supported");
  return real_->RegisterSoftwareDevice(pInitializeFunction);
}

UINT STDMETHODCALLTYPE ID3D9Intercept::GetAdapterCount() {
  CaptureCallGuard lock;
  GetAdapterCountPayload p;
  record(p);
  return real_->GetAdapterCount();
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::GetAdapterIdentifier(UINT Adapter, DWORD Flags,
                                                               D3DADAPTER_IDENTIFIER9* pIdentifier) {
  CaptureCallGuard lock;
  GetAdapterIdentifierPayload p;
  p.Adapter = Adapter;
  p.Flags = Flags;
  record(p);
  return real_->GetAdapterIdentifier(Adapter, Flags, pIdentifier);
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
  CaptureCallGuard lock;
  GetAdapterDisplayModePayload p;
  p.Adapter = Adapter;
  record(p);
  return real_->GetAdapterDisplayMode(Adapter, pMode);
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::CheckDeviceType(UINT Adapter, D3DDEVTYPE CheckType, D3DFORMAT DisplayFormat,
                                                          D3DFORMAT BackBufferFormat, BOOL Windowed) {
  CaptureCallGuard lock;
  CheckDeviceTypePayload p;
  p.Adapter = Adapter;
  p.DeviceType = CheckType;
  p.AdapterFormat = DisplayFormat;
  p.BackBufferFormat = BackBufferFormat;
  p.Windowed = Windowed;
  record(p);
  return real_->CheckDeviceType(Adapter, CheckType, DisplayFormat, BackBufferFormat, Windowed);
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType,
                                                            D3DFORMAT AdapterFormat, DWORD Usage,
                                                            D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) {
  CaptureCallGuard lock;
  CheckDeviceFormatPayload p;
  p.Adapter = Adapter;
  p.DeviceType = DeviceType;
  p.AdapterFormat = AdapterFormat;
  p.Usage = Usage;
  p.RType = RType;
  p.CheckFormat = CheckFormat;
  record(p);
  return real_->CheckDeviceFormat(Adapter, DeviceType, AdapterFormat, Usage, RType, CheckFormat);
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType,
                                                                     D3DFORMAT SurfaceFormat, BOOL Windowed,
                                                                     D3DMULTISAMPLE_TYPE MultiSampleType,
                                                                     DWORD* pQualityLevels) {
  CaptureCallGuard lock;
  CheckDeviceMultiSampleTypePayload p;
  p.Adapter = Adapter;
  p.DeviceType = DeviceType;
  p.SurfaceFormat = SurfaceFormat;
  p.Windowed = Windowed;
  p.MultiSampleType = MultiSampleType;
  record(p);
  return real_->CheckDeviceMultiSampleType(Adapter, DeviceType, SurfaceFormat, Windowed, MultiSampleType,
                                           pQualityLevels);
}

HRESULT STDMETHODCALLTYPE ID3D9Intercept::CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType,
                                                                 D3DFORMAT AdapterFormat, D3DFORMAT RenderTargetFormat,
                                                                 D3DFORMAT DepthStencilFormat) {
  CaptureCallGuard lock;
  CheckDepthStencilMatchPayload p;
  p.Adapter = Adapter;
  p.DeviceType = DeviceType;
  p.AdapterFormat = AdapterFormat;
  p.RenderTargetFormat = RenderTargetFormat;
  p.DepthStencilFormat = DepthStencilFormat;
  record(p);
  return real_->CheckDepthStencilMatch(Adapter, DeviceType, AdapterFormat, RenderTargetFormat, DepthStencilFormat);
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
  CaptureCallGuard lock;
  Direct3DGetDeviceCapsPayload p;
  p.Adapter = Adapter;
  p.DeviceType = DeviceType;
  record(p);
  return real_->GetDeviceCaps(Adapter, DeviceType, pCaps);
}

HMONITOR STDMETHODCALLTYPE ID3D9Intercept::GetAdapterMonitor(UINT Adapter) {
  CaptureCallGuard lock;
  GetAdapterMonitorPayload p;
  p.Adapter = Adapter;
  record(p);
  return real_->GetAdapterMonitor(Adapter);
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
