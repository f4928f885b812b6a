// D3D8Dev: lifetime and the methods that only record and forward, as far as DeviceIntercept does not
// hold them for both APIs.
#include "device8_intercept.h"
#include "direct3d8_intercept.h"
#include "records/device8_payloads.h"
#include "resource8_wrap.h"

// Instantiates the shared device code for Direct3D 8 here. Only members whose definitions are
// visible at this point are generated, so the headers above must bring them in.
template class DeviceIntercept<DeviceApi8>;

// The base is constructed before the two handle tables, so nothing that runs in its constructor
// may use emulated shader or state-block handles.
D3D8Dev::D3D8Dev(ID3D8Intercept* owner, IDirect3DDevice8* realDevice)
    : DeviceIntercept(owner, realDevice),
      stateBlocks_(StateBlockHandleCount, StateBlockHandleBase),
      shaders_(ShaderHandleCount, ShaderHandleShift, ShaderHandleMask) {}

// This guard ends with the body, before members and bases are destroyed. When a release deletes
// the device, the guard held by recordedRelease or internalRelease still covers those later steps,
// because the lock is recursive.
D3D8Dev::~D3D8Dev() {
  CaptureCallGuard lock;
  ResourceOwnerGone(this);  // resources that outlive this intercept no longer hand it out
}

HRESULT D3D8Dev::ResourceManagerDiscardBytes(DWORD Bytes) {
  CaptureCallGuard lock;
  recordPayload(ResourceManagerDiscardBytesPayload{Bytes});
  return real_->ResourceManagerDiscardBytes(Bytes);
}

HRESULT D3D8Dev::GetDisplayMode(D3DDISPLAYMODE* pMode) {
  CaptureCallGuard lock;
  // The mode is an output that the runtime fills in only after this record, so the payload carries
  // nothing of it.
  recordPayload(GetDisplayModePayload8{});
  return real_->GetDisplayMode(pMode);
}

void D3D8Dev::SetCursorPosition(UINT X, UINT Y, DWORD Flags) {
  CaptureCallGuard lock;
  recordPayload(SetCursorPositionPayload{X, Y, Flags});
  real_->SetCursorPosition(X, Y, Flags);
}

HRESULT D3D8Dev::GetRasterStatus(D3DRASTER_STATUS* pRasterStatus) {
  CaptureCallGuard lock;
  recordPayload(GetRasterStatusPayload8{});
  return real_->GetRasterStatus(pRasterStatus);
}

// The call returns nothing, so the record tells what the game asked for, not whether the ramp took
// effect.
void D3D8Dev::SetGammaRamp(DWORD Flags, const D3DGAMMARAMP* pRamp) {
  CaptureCallGuard lock;
  recordPayload(SetGammaRampPayload8{Flags, pRamp});
  real_->SetGammaRamp(Flags, pRamp);
}

void D3D8Dev::GetGammaRamp(D3DGAMMARAMP* pRamp) {
  CaptureCallGuard lock;
  recordPayload(GetGammaRampPayload8{});
  real_->GetGammaRamp(pRamp);
}

HRESULT D3D8Dev::GetInfo(DWORD DevInfoID, void* pDevInfoStruct, DWORD DevInfoStructSize) {
  CaptureCallGuard lock;
  recordPayload(GetInfoPayload{});
  logUnimplemented("D3D8Dev::GetInfo: Unimplemented");
  return real_->GetInfo(DevInfoID, pDevInfoStruct, DevInfoStructSize);
}

HRESULT D3D8Dev::DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT MinIndex, UINT NumVertices,
                                      UINT StartIndex, UINT PrimitiveCount) {
  CaptureCallGuard lock;
  recordPayload(DrawIndexedPrimitivePayload8{U(PrimitiveType), MinIndex, NumVertices, StartIndex, PrimitiveCount});
  return real_->DrawIndexedPrimitive(PrimitiveType, MinIndex, NumVertices, StartIndex, PrimitiveCount);
}
