// What a Direct3D 9 game holds in place of its IDirect3D9: records every call, forwards it and
// wraps the devices it creates in D3DDev9.
#pragma once
#include <d3d9.h>
#include "direct3d9_types.h"
#include "../direct3d_intercept.h"
#include "records/global_payloads.h"

class ID3D9Intercept;
class D3DDev9;

// Direct3D 9 as the shared top-level intercept sees it.
struct Direct3DApi9 : Direct3D9Types {
  using Self = ID3D9Intercept;
  using DeviceIntercept = D3DDev9;
  using CreateDevicePayload = CreateDevicePayload9;
  static constexpr bool Direct3D9 = true;
  static const GUID& Iid() { return IID_IDirect3D9; }
  static constexpr const char* RegisterSoftwareDeviceUnsupported = "IDirect3D9::RegisterSoftwareDevice not supported";
  static constexpr const char* DeviceAllocationFailed = "ID3D9Intercept::CreateDevice: Failed to create D3DDev9 object";
  using CreatePayload = Direct3DCreate9Payload;
  // With capture off a Direct3D 9 game is not intercepted at all.
  static constexpr bool WrapWhileCaptureOff = false;
  static constexpr const char* CreateFailed = "Direct3DCreate9: Failed to create Direct3D object";
  static constexpr const char* InterceptAllocationFailed = "Direct3DCreate9: Failed to create ID3D9Intercept object";
};

// Counted intercept (CountedIntercept). Every device holds internal references on it, so it
// outlives its devices.
class ID3D9Intercept : public Direct3DIntercept<Direct3DApi9> {
 public:
  // Takes over the reference that the real Direct3DCreate9 returned; writes the creation
  // record with IID_IDirect3D9 while capture is on.
  explicit ID3D9Intercept(IDirect3D9* real);

  // The methods of IDirect3D9 whose arguments only Direct3D 9 has.
  UINT STDMETHODCALLTYPE GetAdapterModeCount(UINT Adapter, D3DFORMAT Format) override;
  HRESULT STDMETHODCALLTYPE EnumAdapterModes(UINT Adapter, D3DFORMAT Format, UINT Mode, D3DDISPLAYMODE* pMode) override;
  HRESULT STDMETHODCALLTYPE CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SurfaceFormat,
                                                       BOOL Windowed, D3DMULTISAMPLE_TYPE MultiSampleType,
                                                       DWORD* pQualityLevels) override;
  HRESULT STDMETHODCALLTYPE CheckDeviceFormatConversion(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SourceFormat,
                                                        D3DFORMAT TargetFormat) override;

 protected:
  ~ID3D9Intercept() override;  // InterceptBase then writes the destruction record
};
