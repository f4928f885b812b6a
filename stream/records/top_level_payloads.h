// Payloads of codes 16 to 44: QueryInterface, AddRef and Release, which every interface object
// of both APIs writes alike, and the methods of IDirect3D8 and IDirect3D9.
#pragma once
#include <cstdint>
#include "command_codes.h"
#include "payload.h"

// Every interface object.
struct QueryInterfacePayload {
  static constexpr uint16_t Code = CmdQueryInterface;
  const void* Riid = nullptr;  // 16 bytes
  template <class V> void visit(V& v) { v.bytes(Riid, 16); }
};
using AddRefPayload = EmptyPayload<CmdAddRef>;
using ReleasePayload = EmptyPayload<CmdRelease>;

// IDirect3D8 and IDirect3D9.
using GetAdapterCountPayload = EmptyPayload<CmdGetAdapterCount>;

struct GetAdapterIdentifierPayload {
  static constexpr uint16_t Code = CmdGetAdapterIdentifier;
  uint32_t Adapter = 0, Flags = 0;
  template <class V> void visit(V& v) { v.u32(Adapter); v.u32(Flags); }
};

struct GetAdapterModeCountPayload8 {
  static constexpr uint16_t Code = CmdGetAdapterModeCount;
  uint32_t Adapter = 0;
  template <class V> void visit(V& v) { v.u32(Adapter); }
};
struct GetAdapterModeCountPayload9 {
  static constexpr uint16_t Code = CmdGetAdapterModeCount;
  uint32_t Adapter = 0, Format = 0;
  template <class V> void visit(V& v) { v.u32(Adapter); v.u32(Format); }
};

struct EnumAdapterModesPayload8 {
  static constexpr uint16_t Code = CmdEnumAdapterModes;
  uint32_t Adapter = 0, Mode = 0;
  template <class V> void visit(V& v) { v.u32(Adapter); v.u32(Mode); }
};
struct EnumAdapterModesPayload9 {
  static constexpr uint16_t Code = CmdEnumAdapterModes;
  uint32_t Adapter = 0, Format = 0, Mode = 0;
  template <class V> void visit(V& v) { v.u32(Adapter); v.u32(Format); v.u32(Mode); }
};

struct GetAdapterDisplayModePayload {
  static constexpr uint16_t Code = CmdGetAdapterDisplayMode;
  uint32_t Adapter = 0;
  template <class V> void visit(V& v) { v.u32(Adapter); }
};

struct CheckDeviceTypePayload {
  static constexpr uint16_t Code = CmdCheckDeviceType;
  uint32_t Adapter = 0, DeviceType = 0;
  uint32_t AdapterFormat = 0;  // DisplayFormat in Direct3D 8
  uint32_t BackBufferFormat = 0, Windowed = 0;
  template <class V> void visit(V& v) {
    v.u32(Adapter); v.u8(DeviceType); v.u32(AdapterFormat); v.u32(BackBufferFormat); v.u8(Windowed);
  }
};

struct CheckDeviceFormatPayload {
  static constexpr uint16_t Code = CmdCheckDeviceFormat;
  uint32_t Adapter = 0, DeviceType = 0, AdapterFormat = 0, Usage = 0, RType = 0, CheckFormat = 0;
  template <class V> void visit(V& v) {
    v.u32(Adapter); v.u8(DeviceType); v.u32(AdapterFormat); v.u32(Usage); v.u8(RType); v.u32(CheckFormat);
  }
};

// Direct3D 9's pQualityLevels is an out-argument and is not recorded.
struct CheckDeviceMultiSampleTypePayload {
  static constexpr uint16_t Code = CmdCheckDeviceMultiSampleType;
  uint32_t Adapter = 0, DeviceType = 0, SurfaceFormat = 0, Windowed = 0, MultiSampleType = 0;
  template <class V> void visit(V& v) {
    v.u32(Adapter); v.u8(DeviceType); v.u32(SurfaceFormat); v.u8(Windowed); v.u8(MultiSampleType);
  }
};

struct CheckDepthStencilMatchPayload {
  static constexpr uint16_t Code = CmdCheckDepthStencilMatch;
  uint32_t Adapter = 0, DeviceType = 0, AdapterFormat = 0, RenderTargetFormat = 0, DepthStencilFormat = 0;
  template <class V> void visit(V& v) {
    v.u32(Adapter); v.u8(DeviceType); v.u32(AdapterFormat); v.u32(RenderTargetFormat); v.u32(DepthStencilFormat);
  }
};

// Direct3D 9 only.
struct CheckDeviceFormatConversionPayload {
  static constexpr uint16_t Code = CmdCheckDeviceFormatConversion;
  uint32_t Adapter = 0, DeviceType = 0, SourceFormat = 0, TargetFormat = 0;
  template <class V> void visit(V& v) { v.u32(Adapter); v.u8(DeviceType); v.u32(SourceFormat); v.u32(TargetFormat); }
};

struct Direct3DGetDeviceCapsPayload {
  static constexpr uint16_t Code = CmdDirect3DGetDeviceCaps;
  uint32_t Adapter = 0, DeviceType = 0;
  template <class V> void visit(V& v) { v.u32(Adapter); v.u8(DeviceType); }
};

struct GetAdapterMonitorPayload {
  static constexpr uint16_t Code = CmdGetAdapterMonitor;
  uint32_t Adapter = 0;
  template <class V> void visit(V& v) { v.u32(Adapter); }
};

// The present parameters of CreateDevice, field by field; the window handles are not recorded.
// load() and store() move them to and from the game's D3DPRESENT_PARAMETERS in its memory
// layout (52 bytes in Direct3D 8, 56 in Direct3D 9), so no Direct3D header is needed here.
struct PresentParameterFields {
  uint32_t BackBufferWidth = 0, BackBufferHeight = 0, BackBufferFormat = 0, BackBufferCount = 0;
  uint32_t MultiSampleType = 0;
  uint32_t MultiSampleQuality = 0;  // Direct3D 9 only
  uint32_t SwapEffect = 0, Windowed = 0, EnableAutoDepthStencil = 0, AutoDepthStencilFormat = 0;
  uint32_t Flags = 0, FullScreen_RefreshRateInHz = 0;
  uint32_t PresentationInterval = 0;  // FullScreen_PresentationInterval in Direct3D 8

  // A null structure loads as all zeros: the recording step never reads through null.
  void load(const void* raw, bool direct3D9);
  // Writes every recorded field; the window handle and the bytes around it are left as found.
  void store(void* raw, bool direct3D9) const;

  template <class V> void visit(V& v, bool direct3D9) {
    v.u32(BackBufferWidth); v.u32(BackBufferHeight); v.u32(BackBufferFormat); v.u32(BackBufferCount);
    v.u8(MultiSampleType);
    if (direct3D9) v.u8(MultiSampleQuality);
    v.u32(SwapEffect); v.u8(Windowed); v.u8(EnableAutoDepthStencil); v.u32(AutoDepthStencilFormat);
    v.u32(Flags); v.u32(FullScreen_RefreshRateInHz); v.u32(PresentationInterval);
  }
};

// Byte sizes and the offset of hDeviceWindow inside the two D3DPRESENT_PARAMETERS layouts.
constexpr uint32_t PresentParametersBytes8 = 52, PresentParametersBytes9 = 56;
constexpr uint32_t DeviceWindowOffset8 = 24, DeviceWindowOffset9 = 28;

// CreateAdditionalSwapChain and Reset: D3DPRESENT_PARAMETERS of the API's size copied whole,
// window handle included.
template <uint16_t C, uint32_t Bytes>
struct PresentParametersPayload {
  static constexpr uint16_t Code = C;
  const void* PresentationParameters = nullptr;
  template <class V> void visit(V& v) { v.bytes(PresentationParameters, Bytes); }
};

// 48 payload bytes in Direct3D 8, 49 in Direct3D 9 (MultiSampleQuality).
template <bool Direct3D9>
struct CreateDevicePayloadOf {
  static constexpr uint16_t Code = CmdCreateDevice;
  uint32_t Adapter = 0, DeviceType = 0, BehaviorFlags = 0;
  PresentParameterFields Present;
  template <class V> void visit(V& v) {
    v.u32(Adapter); v.u8(DeviceType); v.u32(BehaviorFlags); Present.visit(v, Direct3D9);
  }
};
using CreateDevicePayload8 = CreateDevicePayloadOf<false>;
using CreateDevicePayload9 = CreateDevicePayloadOf<true>;
