// What ID3D8Intercept and ID3D9Intercept share: the counting over the real IDirect3D8/9 and the
// adapter queries that both APIs record and forward alike. Real is the real interface, so the
// two APIs' instances never share a symbol. This header includes neither d3d8.h nor d3d9.h.
#pragma once
#include "intercept_base.h"
#include "records/top_level_payloads.h"

template <class Real>
class Direct3DInterceptBase : public InterceptBase {
 public:
  Real* real() const { return real_; }

  // Not recorded: the own count and the real object's, one step each.
  ULONG internalAddRef() override {
    CaptureCallGuard lock;
    return addCountedReference(real_);
  }
  ULONG internalRelease() override {
    CaptureCallGuard lock;
    return dropCountedReference(real_);
  }

 protected:
  Direct3DInterceptBase(const GUID& publicInterfaceId, Real* real) : InterceptBase(publicInterfaceId), real_(real) {}

  // The destruction record follows the flushed data. The memory stays while a device intercept
  // (which may hand this one out through GetDirect3D) lives: it holds this one.
  void beforeRetire() override { FlushCaptureStreams(); }

  // The game's AddRef and Release: recorded, then the same counting.
  ULONG recordedAddRef() {
    CaptureCallGuard lock;
    AddRefPayload p;
    record(p);
    return addCountedReference(real_);
  }
  ULONG recordedRelease() {
    CaptureCallGuard lock;
    ReleasePayload p;
    record(p);
    return dropCountedReference(real_);
  }

  // Never recorded: a replay cannot load the game's software rasteriser.
  HRESULT registerSoftwareDevice(void* initializeFunction, const char* unsupported) {
    CaptureCallGuard lock;
    if (CaptureOn()) LogError("%s", unsupported);
    return real_->RegisterSoftwareDevice(initializeFunction);
  }

  UINT adapterCount() {
    CaptureCallGuard lock;
    GetAdapterCountPayload p;
    record(p);
    return real_->GetAdapterCount();
  }

  template <class Identifier>
  HRESULT adapterIdentifier(UINT Adapter, DWORD Flags, Identifier* pIdentifier) {
    CaptureCallGuard lock;
    GetAdapterIdentifierPayload p;
    p.Adapter = Adapter;
    p.Flags = Flags;
    record(p);
    return real_->GetAdapterIdentifier(Adapter, Flags, pIdentifier);
  }

  template <class DisplayMode>
  HRESULT adapterDisplayMode(UINT Adapter, DisplayMode* pMode) {
    CaptureCallGuard lock;
    GetAdapterDisplayModePayload p;
    p.Adapter = Adapter;
    record(p);
    return real_->GetAdapterDisplayMode(Adapter, pMode);
  }

  template <class DevType, class Format>
  HRESULT checkDeviceType(UINT Adapter, DevType CheckType, Format DisplayFormat, Format BackBufferFormat,
                          BOOL Windowed) {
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

  template <class DevType, class Format, class ResourceType>
  HRESULT checkDeviceFormat(UINT Adapter, DevType DeviceType, Format AdapterFormat, DWORD Usage, ResourceType RType,
                            Format CheckFormat) {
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

  // `quality` is Direct3D 9's pQualityLevels (not recorded), nothing for Direct3D 8.
  template <class DevType, class Format, class MultiSample, class... Quality>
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

  template <class DevType, class Format>
  HRESULT checkDepthStencilMatch(UINT Adapter, DevType DeviceType, Format AdapterFormat, Format RenderTargetFormat,
                                 Format DepthStencilFormat) {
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

  template <class DevType, class Caps>
  HRESULT deviceCaps(UINT Adapter, DevType DeviceType, Caps* pCaps) {
    CaptureCallGuard lock;
    Direct3DGetDeviceCapsPayload p;
    p.Adapter = Adapter;
    p.DeviceType = DeviceType;
    record(p);
    return real_->GetDeviceCaps(Adapter, DeviceType, pCaps);
  }

  HMONITOR adapterMonitor(UINT Adapter) {
    CaptureCallGuard lock;
    GetAdapterMonitorPayload p;
    p.Adapter = Adapter;
    record(p);
    return real_->GetAdapterMonitor(Adapter);
  }

  Real* real_;
};
