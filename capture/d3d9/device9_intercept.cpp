// D3DDev9: lifetime and the methods that only record and forward, as far as DeviceIntercept does not
// hold them for both APIs.
#include "device9_intercept.h"
#include "../resource_intercept.h"
#include "direct3d9_intercept.h"
#include "records/device9_payloads.h"

// Instantiates the shared device layer for Direct3D 9 in this source file. A program may hold only
// one such definition for DeviceApi9, so do not repeat it elsewhere.
template class DeviceIntercept<DeviceApi9>;

// The three bindings start out empty through their member initializers; the base class gets both
// pointers.
D3DDev9::D3DDev9(ID3D9Intercept* owner, IDirect3DDevice9* real)
    : DeviceIntercept(owner, real) {}

D3DDev9::~D3DDev9() {
  // Covers the destructor body only: the guard is released before the member and base destructors
  // run.
  CaptureCallGuard lock;
  // The shader and declaration bindings are not dropped here. That is the job of
  // beforeLastRelease, which has to come before the real device goes.
  ResourceOwnerGone(this);  // resources that outlive this intercept no longer hand it out
}

HRESULT D3DDev9::EvictManagedResources() {
  CaptureCallGuard lock;
  recordPayload(EvictManagedResourcesPayload{});
  return real_->EvictManagedResources();
}

// As in the other getters here, the record is written before the runtime fills the output, so it
// holds the question (the swap chain index) and not the answer.
HRESULT D3DDev9::GetDisplayMode(UINT iSwapChain, D3DDISPLAYMODE* pMode) {
  CaptureCallGuard lock;
  recordPayload(GetDisplayModePayload9{iSwapChain});
  return real_->GetDisplayMode(iSwapChain, pMode);
}

void D3DDev9::SetCursorPosition(int X, int Y, DWORD Flags) {
  CaptureCallGuard lock;
  recordPayload(SetCursorPositionPayload{U(X), U(Y), Flags});
  real_->SetCursorPosition(X, Y, Flags);
}

HRESULT D3DDev9::GetSwapChain(UINT iSwapChain, IDirect3DSwapChain9** pSwapChain) {
  CaptureCallGuard lock;
  recordPayload(GetSwapChainPayload{});
  logUnimplemented("D3D9Dev::GetSwapChain: Unimplemented");
  return real_->GetSwapChain(iSwapChain, pSwapChain);
}

// The count goes to the game only; the payload is empty.
UINT D3DDev9::GetNumberOfSwapChains() {
  CaptureCallGuard lock;
  recordPayload(GetNumberOfSwapChainsPayload{});
  return real_->GetNumberOfSwapChains();
}

HRESULT D3DDev9::GetRasterStatus(UINT iSwapChain, D3DRASTER_STATUS* pRasterStatus) {
  CaptureCallGuard lock;
  recordPayload(GetRasterStatusPayload9{iSwapChain});
  return real_->GetRasterStatus(iSwapChain, pRasterStatus);
}

HRESULT D3DDev9::SetDialogBoxMode(BOOL bEnableDialogs) {
  CaptureCallGuard lock;
  recordPayload(SetDialogBoxModePayload{U(bEnableDialogs)});
  return real_->SetDialogBoxMode(bEnableDialogs);
}

// The payload takes the ramp by pointer, so it has to be recorded during the call, while the
// game's table is sure to exist. The runtime then reads the same table.
void D3DDev9::SetGammaRamp(UINT iSwapChain, DWORD Flags, const D3DGAMMARAMP* pRamp) {
  CaptureCallGuard lock;
  recordPayload(SetGammaRampPayload9{iSwapChain, Flags, pRamp});
  real_->SetGammaRamp(iSwapChain, Flags, pRamp);
}

// Only the swap chain index is recorded. pRamp is an output and has no meaningful contents until
// the real call returns.
void D3DDev9::GetGammaRamp(UINT iSwapChain, D3DGAMMARAMP* pRamp) {
  CaptureCallGuard lock;
  recordPayload(GetGammaRampPayload9{iSwapChain});
  real_->GetGammaRamp(iSwapChain, pRamp);
}

HRESULT D3DDev9::GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) {
  CaptureCallGuard lock;
  recordPayload(GetSamplerStatePayload{Sampler, U(Type)});
  return real_->GetSamplerState(Sampler, Type, pValue);
}

// The value is not compared with the sampler's current one here, so a repeated identical setting
// is passed to recordPayload again.
HRESULT D3DDev9::SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) {
  CaptureCallGuard lock;
  recordPayload(SetSamplerStatePayload{Sampler, U(Type), Value});
  return real_->SetSamplerState(Sampler, Type, Value);
}

HRESULT D3DDev9::SetScissorRect(const RECT* pRect) {
  CaptureCallGuard lock;
  recordPayload(SetScissorRectPayload{pRect});
  return real_->SetScissorRect(pRect);
}

// There is no input to keep, hence the empty payload; the rectangle reaches the game alone.
HRESULT D3DDev9::GetScissorRect(RECT* pRect) {
  CaptureCallGuard lock;
  recordPayload(GetScissorRectPayload{});
  return real_->GetScissorRect(pRect);
}

HRESULT D3DDev9::SetSoftwareVertexProcessing(BOOL bSoftware) {
  CaptureCallGuard lock;
  recordPayload(SetSoftwareVertexProcessingPayload{U(bSoftware)});
  return real_->SetSoftwareVertexProcessing(bSoftware);
}

BOOL D3DDev9::GetSoftwareVertexProcessing() {
  CaptureCallGuard lock;
  recordPayload(GetSoftwareVertexProcessingPayload{});
  return real_->GetSoftwareVertexProcessing();
}

// nSegments goes into the payload as a float, without the U conversion used for enums and BOOLs.
HRESULT D3DDev9::SetNPatchMode(float nSegments) {
  CaptureCallGuard lock;
  recordPayload(SetNPatchModePayload{nSegments});
  return real_->SetNPatchMode(nSegments);
}

float D3DDev9::GetNPatchMode() {
  CaptureCallGuard lock;
  recordPayload(GetNPatchModePayload{});
  return real_->GetNPatchMode();
}

// Setting can combine a count with a flag in its high bits and is recorded undivided:
// D3DSTREAMSOURCE_INDEXEDDATA with 100 instances is 0x40000064. A reader of the record has to
// split it the same way.
HRESULT D3DDev9::SetStreamSourceFreq(UINT StreamNumber, UINT Setting) {
  CaptureCallGuard lock;
  recordPayload(SetStreamSourceFreqPayload{StreamNumber, Setting});
  return real_->SetStreamSourceFreq(StreamNumber, Setting);
}

HRESULT D3DDev9::GetStreamSourceFreq(UINT StreamNumber, UINT* pSetting) {
  CaptureCallGuard lock;
  recordPayload(GetStreamSourceFreqPayload{StreamNumber});
  return real_->GetStreamSourceFreq(StreamNumber, pSetting);
}

// Queries are handed out as the real objects and leave no trace in the streams.
HRESULT D3DDev9::CreateQuery(D3DQUERYTYPE Type, IDirect3DQuery9** ppQuery) {
  // The game's later Issue and GetData calls go straight to the runtime, without passing through
  // this class.
  CaptureCallGuard lock;
  return real_->CreateQuery(Type, ppQuery);
}

HRESULT D3DDev9::DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, INT BaseVertexIndex, UINT MinVertexIndex,
                                      UINT NumVertices, UINT startIndex, UINT primCount) {
  CaptureCallGuard lock;
  recordPayload(DrawIndexedPrimitivePayload9{U(PrimitiveType), U(BaseVertexIndex), MinVertexIndex, NumVertices,
                                             startIndex, primCount});
  return real_->DrawIndexedPrimitive(PrimitiveType, BaseVertexIndex, MinVertexIndex, NumVertices, startIndex,
                                     primCount);
}
