// What a Direct3D 8 game holds in place of its IDirect3D8: records every call, forwards it and
// wraps the devices it creates in D3D8Dev.
#pragma once
#include <d3d8.h>
#include "direct3d8_types.h"
#include "../direct3d_intercept.h"
#include "records/global_payloads.h"

class ID3D8Intercept;
class D3D8Dev;

// Direct3D 8 as the shared top-level intercept sees it.
struct Direct3DApi8 : Direct3D8Types {
  using Self = ID3D8Intercept;
  using DeviceIntercept = D3D8Dev;
  using CreateDevicePayload = CreateDevicePayload8;
  static constexpr bool Direct3D9 = false;
  static const GUID& Iid() { return IID_IDirect3D8; }
  static constexpr const char* RegisterSoftwareDeviceUnsupported = "IDirect3D8::RegisterSoftwareDevice not supported";
  static constexpr const char* DeviceAllocationFailed = "ID3D8Intercept::CreateDevice: Failed to create D3D8Dev object";
  using CreatePayload = Direct3DCreate8Payload;
  // Wrapped whether or not capture is on: with capture off its objects forward and record nothing.
  static constexpr bool WrapWhileCaptureOff = true;
  static constexpr const char* CreateFailed = "Direct3DCreate8: Failed to create Direct3D object";
  static constexpr const char* InterceptAllocationFailed = "Direct3DCreate8: Failed to create ID3D8Intercept object";
};

// Counted intercept (CountedIntercept). Every device holds internal references on it, so it
// outlives its devices.
class ID3D8Intercept : public Direct3DIntercept<Direct3DApi8> {
 public:
  // Takes over the reference that the real Direct3DCreate8 returned; writes the creation
  // record with IID_IDirect3D8 while capture is on.
  explicit ID3D8Intercept(IDirect3D8* real);

  // The methods of IDirect3D8 whose arguments only Direct3D 8 has.
  UINT STDMETHODCALLTYPE GetAdapterModeCount(UINT Adapter) override;
  HRESULT STDMETHODCALLTYPE EnumAdapterModes(UINT Adapter, UINT Mode, D3DDISPLAYMODE* pMode) override;
  HRESULT STDMETHODCALLTYPE CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SurfaceFormat,
                                                       BOOL Windowed, D3DMULTISAMPLE_TYPE MultiSampleType) override;

 protected:
  ~ID3D8Intercept() override;  // InterceptBase then writes the destruction record
};
