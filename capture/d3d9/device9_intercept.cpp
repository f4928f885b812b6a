// D3DDev9: lifetime, IUnknown and the methods that only record and forward.
#include "device9_intercept.h"
#include "../benchmark_marker.h"
#include "../resource_intercept.h"
#include "direct3d9_intercept.h"
#include "records/device9_payloads.h"

D3DDev9::D3DDev9(ID3D9Intercept* owner, IDirect3DDevice9* real)
    : DeviceInterceptBase(IID_IDirect3DDevice9, owner, real) {
  CaptureCallGuard lock;
  static_cast<InterceptBase*>(owner_)->internalAddRef();
  RecordDeviceTimers();
}

D3DDev9::~D3DDev9() {
  CaptureCallGuard lock;
  ResourceOwnerGone(this);  // resources that outlive this intercept no longer hand it out
}

HRESULT D3DDev9::QueryInterface(REFIID riid, void** ppvObj) {
  CaptureCallGuard lock;
  return answerQueryInterface(riid, ppvObj, static_cast<IDirect3DDevice9*>(this));
}

ULONG D3DDev9::AddRef() { return recordedAddRef(); }

ULONG D3DDev9::Release() { return recordedRelease(); }

HRESULT D3DDev9::TestCooperativeLevel() {
  CaptureCallGuard lock;
  recordPayload(TestCooperativeLevelPayload{});
  return real_->TestCooperativeLevel();
}

UINT D3DDev9::GetAvailableTextureMem() {
  CaptureCallGuard lock;
  recordPayload(GetAvailableTextureMemPayload{});
  return real_->GetAvailableTextureMem();
}

HRESULT D3DDev9::EvictManagedResources() {
  CaptureCallGuard lock;
  recordPayload(EvictManagedResourcesPayload{});
  return real_->EvictManagedResources();
}

// Answered by the intercept: the game must only ever hold the IDirect3D9 intercept. A null
// out-pointer gets the runtime's answer instead of a write through it.
HRESULT D3DDev9::GetDirect3D(IDirect3D9** ppD3D9) {
  CaptureCallGuard lock;
  recordPayload(GetDirect3DPayload{});
  if (!ppD3D9) return D3DERR_INVALIDCALL;
  static_cast<InterceptBase*>(owner_)->internalAddRef();
  *ppD3D9 = owner_;
  return S_OK;
}

HRESULT D3DDev9::GetDeviceCaps(D3DCAPS9* pCaps) {
  CaptureCallGuard lock;
  recordPayload(GetDeviceCapsPayload{});
  return real_->GetDeviceCaps(pCaps);
}

HRESULT D3DDev9::GetDisplayMode(UINT iSwapChain, D3DDISPLAYMODE* pMode) {
  CaptureCallGuard lock;
  recordPayload(GetDisplayModePayload9{iSwapChain});
  return real_->GetDisplayMode(iSwapChain, pMode);
}

HRESULT D3DDev9::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) {
  CaptureCallGuard lock;
  recordPayload(GetCreationParametersPayload{});
  return real_->GetCreationParameters(pParameters);
}

void D3DDev9::SetCursorPosition(int X, int Y, DWORD Flags) {
  CaptureCallGuard lock;
  recordPayload(SetCursorPositionPayload{U(X), U(Y), Flags});
  real_->SetCursorPosition(X, Y, Flags);
}

BOOL D3DDev9::ShowCursor(BOOL bShow) {
  CaptureCallGuard lock;
  recordPayload(ShowCursorPayload{U(bShow)});
  return real_->ShowCursor(bShow);
}

// The game receives the real swap chain: calls on it are not recorded.
HRESULT D3DDev9::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pPresentationParameters,
                                           IDirect3DSwapChain9** pSwapChain) {
  CaptureCallGuard lock;
  recordPayload(CreateAdditionalSwapChainPayload9{pPresentationParameters});
  logUnimplemented("D3D9Dev::CreateAdditionalSwapChain: Unimplemented");
  return real_->CreateAdditionalSwapChain(pPresentationParameters, pSwapChain);
}

HRESULT D3DDev9::GetSwapChain(UINT iSwapChain, IDirect3DSwapChain9** pSwapChain) {
  CaptureCallGuard lock;
  recordPayload(GetSwapChainPayload{});
  logUnimplemented("D3D9Dev::GetSwapChain: Unimplemented");
  return real_->GetSwapChain(iSwapChain, pSwapChain);
}

UINT D3DDev9::GetNumberOfSwapChains() {
  CaptureCallGuard lock;
  recordPayload(GetNumberOfSwapChainsPayload{});
  return real_->GetNumberOfSwapChains();
}

HRESULT D3DDev9::Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) {
  CaptureCallGuard lock;
  recordPayload(ResetPayload9{pPresentationParameters});
  return real_->Reset(pPresentationParameters);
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

void D3DDev9::SetGammaRamp(UINT iSwapChain, DWORD Flags, const D3DGAMMARAMP* pRamp) {
  CaptureCallGuard lock;
  recordPayload(SetGammaRampPayload9{iSwapChain, Flags, pRamp});
  real_->SetGammaRamp(iSwapChain, Flags, pRamp);
}

void D3DDev9::GetGammaRamp(UINT iSwapChain, D3DGAMMARAMP* pRamp) {
  CaptureCallGuard lock;
  recordPayload(GetGammaRampPayload9{iSwapChain});
  real_->GetGammaRamp(iSwapChain, pRamp);
}

HRESULT D3DDev9::SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) {
  CaptureCallGuard lock;
  recordPayload(SetTransformPayload{U(State), pMatrix});
  return real_->SetTransform(State, pMatrix);
}

HRESULT D3DDev9::GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) {
  CaptureCallGuard lock;
  recordPayload(GetTransformPayload{U(State)});
  return real_->GetTransform(State, pMatrix);
}

HRESULT D3DDev9::MultiplyTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) {
  CaptureCallGuard lock;
  recordPayload(MultiplyTransformPayload{U(State), pMatrix});
  return real_->MultiplyTransform(State, pMatrix);
}

HRESULT D3DDev9::SetViewport(const D3DVIEWPORT9* pViewport) {
  CaptureCallGuard lock;
  recordPayload(SetViewportPayload{pViewport});
  return real_->SetViewport(pViewport);
}

HRESULT D3DDev9::GetViewport(D3DVIEWPORT9* pViewport) {
  CaptureCallGuard lock;
  recordPayload(GetViewportPayload{});
  return real_->GetViewport(pViewport);
}

HRESULT D3DDev9::SetMaterial(const D3DMATERIAL9* pMaterial) {
  CaptureCallGuard lock;
  recordPayload(SetMaterialPayload{pMaterial});
  return real_->SetMaterial(pMaterial);
}

HRESULT D3DDev9::GetMaterial(D3DMATERIAL9* pMaterial) {
  CaptureCallGuard lock;
  recordPayload(GetMaterialPayload{});
  return real_->GetMaterial(pMaterial);
}

HRESULT D3DDev9::SetLight(DWORD Index, const D3DLIGHT9* pLight) {
  CaptureCallGuard lock;
  recordPayload(SetLightPayload{Index, pLight});
  return real_->SetLight(Index, pLight);
}

HRESULT D3DDev9::GetLight(DWORD Index, D3DLIGHT9* pLight) {
  CaptureCallGuard lock;
  recordPayload(GetLightPayload{Index});
  return real_->GetLight(Index, pLight);
}

HRESULT D3DDev9::LightEnable(DWORD Index, BOOL Enable) {
  CaptureCallGuard lock;
  recordPayload(LightEnablePayload{Index, U(Enable)});
  return real_->LightEnable(Index, Enable);
}

HRESULT D3DDev9::GetLightEnable(DWORD Index, BOOL* pEnable) {
  CaptureCallGuard lock;
  recordPayload(GetLightEnablePayload{Index});
  return real_->GetLightEnable(Index, pEnable);
}

HRESULT D3DDev9::SetClipPlane(DWORD Index, const float* pPlane) {
  CaptureCallGuard lock;
  recordPayload(SetClipPlanePayload{Index, pPlane});
  return real_->SetClipPlane(Index, pPlane);
}

HRESULT D3DDev9::GetClipPlane(DWORD Index, float* pPlane) {
  CaptureCallGuard lock;
  recordPayload(GetClipPlanePayload{Index});
  return real_->GetClipPlane(Index, pPlane);
}

HRESULT D3DDev9::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) {
  CaptureCallGuard lock;
  recordPayload(SetRenderStatePayload{U(State), Value});
  return real_->SetRenderState(State, Value);
}

HRESULT D3DDev9::GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) {
  CaptureCallGuard lock;
  recordPayload(GetRenderStatePayload{U(State)});
  return real_->GetRenderState(State, pValue);
}

HRESULT D3DDev9::SetClipStatus(const D3DCLIPSTATUS9* pClipStatus) {
  CaptureCallGuard lock;
  recordPayload(SetClipStatusPayload{pClipStatus});
  return real_->SetClipStatus(pClipStatus);
}

HRESULT D3DDev9::GetClipStatus(D3DCLIPSTATUS9* pClipStatus) {
  CaptureCallGuard lock;
  recordPayload(GetClipStatusPayload{});
  return real_->GetClipStatus(pClipStatus);
}

HRESULT D3DDev9::GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) {
  CaptureCallGuard lock;
  recordPayload(GetTextureStageStatePayload{Stage, U(Type)});
  return real_->GetTextureStageState(Stage, Type, pValue);
}

HRESULT D3DDev9::SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) {
  CaptureCallGuard lock;
  recordPayload(SetTextureStageStatePayload{Stage, U(Type), Value});
  return real_->SetTextureStageState(Stage, Type, Value);
}

HRESULT D3DDev9::GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) {
  CaptureCallGuard lock;
  recordPayload(GetSamplerStatePayload{Sampler, U(Type)});
  return real_->GetSamplerState(Sampler, Type, pValue);
}

HRESULT D3DDev9::SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) {
  CaptureCallGuard lock;
  recordPayload(SetSamplerStatePayload{Sampler, U(Type), Value});
  return real_->SetSamplerState(Sampler, Type, Value);
}

HRESULT D3DDev9::ValidateDevice(DWORD* pNumPasses) {
  CaptureCallGuard lock;
  recordPayload(ValidateDevicePayload{});
  return real_->ValidateDevice(pNumPasses);
}

HRESULT D3DDev9::SetPaletteEntries(UINT PaletteNumber, const PALETTEENTRY* pEntries) {
  CaptureCallGuard lock;
  recordPayload(SetPaletteEntriesPayload{PaletteNumber, pEntries});
  return real_->SetPaletteEntries(PaletteNumber, pEntries);
}

HRESULT D3DDev9::GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries) {
  CaptureCallGuard lock;
  recordPayload(GetPaletteEntriesPayload{PaletteNumber});
  return real_->GetPaletteEntries(PaletteNumber, pEntries);
}

HRESULT D3DDev9::SetCurrentTexturePalette(UINT PaletteNumber) {
  CaptureCallGuard lock;
  recordPayload(SetCurrentTexturePalettePayload{PaletteNumber});
  return real_->SetCurrentTexturePalette(PaletteNumber);
}

HRESULT D3DDev9::GetCurrentTexturePalette(UINT* PaletteNumber) {
  CaptureCallGuard lock;
  recordPayload(GetCurrentTexturePalettePayload{});
  return real_->GetCurrentTexturePalette(PaletteNumber);
}

HRESULT D3DDev9::SetScissorRect(const RECT* pRect) {
  CaptureCallGuard lock;
  recordPayload(SetScissorRectPayload{pRect});
  return real_->SetScissorRect(pRect);
}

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
  CaptureCallGuard lock;
  return real_->CreateQuery(Type, ppQuery);
}
