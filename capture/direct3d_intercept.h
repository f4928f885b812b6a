// What ID3D8Intercept and ID3D9Intercept share: the counted references over the real
// IDirect3D8/9, IUnknown, the adapter queries that both APIs record and forward alike, and
// CreateDevice. This header includes neither d3d8.h nor d3d9.h; each API describes itself in a
// small struct and instantiates the template in its own translation unit:
//
//   struct Direct3DApi8 {
//     using Direct3D = IDirect3D8;          // the interface the game holds
//     using Self = ID3D8Intercept;          // the class built on the template
//     using Device = IDirect3DDevice8;      // what CreateDevice returns
//     using DeviceIntercept = D3D8Dev;      // what the game receives for it
//     using DeviceType = D3DDEVTYPE;  ...   // the structures and enumerations of the methods
//     using CreateDevicePayload = CreateDevicePayload8;
//     static constexpr bool Direct3D9 = false;  // the layout of the present parameters
//     static const GUID& Iid() { return IID_IDirect3D8; }
//     static constexpr const char* RegisterSoftwareDeviceUnsupported = "IDirect3D8::...";
//     static constexpr const char* DeviceAllocationFailed = "ID3D8Intercept::CreateDevice: ...";
//   };
#pragma once
#include <new>
#include "counted_intercept.h"
#include "records/top_level_payloads.h"

template <class Api>
class Direct3DIntercept : public Api::Direct3D, public CountedIntercept<typename Api::Direct3D> {
  using Direct3D = typename Api::Direct3D;
  using Counted = CountedIntercept<Direct3D>;
  using DevType = typename Api::DeviceType;
  using Format = typename Api::Format;

 public:
  // IUnknown: only IID_IUnknown and the interface's own identifier, never the real object.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override {
    CaptureCallGuard lock;
    return this->answerQueryInterface(riid, ppvObject, static_cast<Direct3D*>(this));
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return this->recordedAddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return this->recordedRelease(); }

  // Never recorded: a replay cannot load the game's software rasteriser.
  HRESULT STDMETHODCALLTYPE RegisterSoftwareDevice(void* pInitializeFunction) override {
    CaptureCallGuard lock;
    if (CaptureOn()) LogError("%s", Api::RegisterSoftwareDeviceUnsupported);
    return real_->RegisterSoftwareDevice(pInitializeFunction);
  }

  UINT STDMETHODCALLTYPE GetAdapterCount() override {
    CaptureCallGuard lock;
    GetAdapterCountPayload p;
    record(p);
    return real_->GetAdapterCount();
  }

  HRESULT STDMETHODCALLTYPE GetAdapterIdentifier(UINT Adapter, DWORD Flags,
                                                 typename Api::AdapterIdentifier* pIdentifier) override {
    CaptureCallGuard lock;
    GetAdapterIdentifierPayload p;
    p.Adapter = Adapter;
    p.Flags = Flags;
    record(p);
    return real_->GetAdapterIdentifier(Adapter, Flags, pIdentifier);
  }

  HRESULT STDMETHODCALLTYPE GetAdapterDisplayMode(UINT Adapter, typename Api::DisplayMode* pMode) override {
    CaptureCallGuard lock;
    GetAdapterDisplayModePayload p;
    p.Adapter = Adapter;
    record(p);
    return real_->GetAdapterDisplayMode(Adapter, pMode);
  }

  HRESULT STDMETHODCALLTYPE CheckDeviceType(UINT Adapter, DevType CheckType, Format DisplayFormat,
                                            Format BackBufferFormat, BOOL Windowed) override {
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

  HRESULT STDMETHODCALLTYPE CheckDeviceFormat(UINT Adapter, DevType DeviceType, Format AdapterFormat, DWORD Usage,
                                              typename Api::ResourceType RType, Format CheckFormat) override {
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

  HRESULT STDMETHODCALLTYPE CheckDepthStencilMatch(UINT Adapter, DevType DeviceType, Format AdapterFormat,
                                                   Format RenderTargetFormat, Format DepthStencilFormat) override {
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

  HRESULT STDMETHODCALLTYPE GetDeviceCaps(UINT Adapter, DevType DeviceType, typename Api::Caps* pCaps) override {
    CaptureCallGuard lock;
    Direct3DGetDeviceCapsPayload p;
    p.Adapter = Adapter;
    p.DeviceType = DeviceType;
    record(p);
    return real_->GetDeviceCaps(Adapter, DeviceType, pCaps);
  }

  HMONITOR STDMETHODCALLTYPE GetAdapterMonitor(UINT Adapter) override {
    CaptureCallGuard lock;
    GetAdapterMonitorPayload p;
    p.Adapter = Adapter;
    record(p);
    return real_->GetAdapterMonitor(Adapter);
  }

  HRESULT STDMETHODCALLTYPE CreateDevice(UINT Adapter, DevType DeviceType, HWND hFocusWindow, DWORD BehaviorFlags,
                                         typename Api::PresentParameters* pPresentationParameters,
                                         typename Api::Device** ppReturnedDeviceInterface) override {
    CaptureCallGuard lock;
    // Nowhere to put the device: answered as the system runtime does, before anything is
    // created or recorded, so that a replay never makes a device that the capture never numbered.
    if (!ppReturnedDeviceInterface) return InvalidCall;
    // The intercept's memory comes first: once the real device exists, the game must get it
    // wrapped and recorded, or not at all.
    void* deviceMemory = ::operator new(sizeof(typename Api::DeviceIntercept), std::nothrow);
    if (!deviceMemory) {
      LogError("%s", Api::DeviceAllocationFailed);
      *ppReturnedDeviceInterface = nullptr;
      return E_OUTOFMEMORY;
    }
    typename Api::CreateDevicePayload p;
    p.Adapter = Adapter;
    p.DeviceType = DeviceType;
    p.BehaviorFlags = BehaviorFlags;
    p.Present.load(pPresentationParameters, Api::Direct3D9);  // null records as zeros
    record(p);
    if (!pPresentationParameters) {
      // The system runtime rejects it; the recorded zeros (swap effect 0) fail at replay alike.
      ::operator delete(deviceMemory);
      *ppReturnedDeviceInterface = nullptr;
      return InvalidCall;
    }
    typename Api::Device* realDevice = nullptr;
    HRESULT hr = real_->CreateDevice(Adapter, DeviceType, hFocusWindow, BehaviorFlags, pPresentationParameters,
                                     &realDevice);
    if (FAILED(hr) || !realDevice) {
      ::operator delete(deviceMemory);
      *ppReturnedDeviceInterface = realDevice;
      return hr;
    }
    *ppReturnedDeviceInterface =
        new (deviceMemory) typename Api::DeviceIntercept(static_cast<typename Api::Self*>(this), realDevice);
    return hr;
  }

 protected:
  // Both APIs' D3DERR_INVALIDCALL.
  static constexpr HRESULT InvalidCall = static_cast<HRESULT>(0x8876086Cu);

  // Takes over the reference that the real Direct3DCreate returned; writes the creation record
  // while capture is on.
  explicit Direct3DIntercept(Direct3D* real) : Counted(Api::Iid(), real) {}

  // The destruction record follows the flushed data. The memory stays while a device intercept
  // (which may hand this one out through GetDirect3D) lives: it holds this one.
  void beforeRetire() override { FlushCaptureStreams(); }

  // CheckDeviceMultiSampleType of both APIs; `quality` is Direct3D 9's pQualityLevels (not
  // recorded), nothing for Direct3D 8.
  template <class MultiSample, class... Quality>
  HRESULT checkDeviceMultiSampleType(UINT Adapter, DevType DeviceType, Format SurfaceFormat, BOOL Windowed,
                                     MultiSample MultiSampleType, Quality... quality) {
    CaptureCallGuard lock;
    CheckDeviceMultiSampleTypePayload p;
    p.Adapter = Adapter;
    p.DeviceType = DeviceType;
    p.SurfaceFormat = SurfaceFormat;
    p.Windowed = Windowed;
    p.MultiSampleType = MultiSampleType;
    record(p);
    return real_->CheckDeviceMultiSampleType(Adapter, DeviceType, SurfaceFormat, Windowed, MultiSampleType,
                                             quality...);
  }

  using Counted::real_;
  using Counted::record;
};
