// D3D8Dev: lifetime, IUnknown and the methods that only record and forward.
#include "device8_intercept.h"
#include "../benchmark_marker.h"
#include "direct3d8_intercept.h"
#include "records/device8_payloads.h"
#include "resource8_wrap.h"

D3D8Dev::D3D8Dev(ID3D8Intercept* owner, IDirect3DDevice8* realDevice)
    : DeviceInterceptBase(IID_IDirect3DDevice8, owner, realDevice),
      stateBlocks_(StateBlockHandleCount, StateBlockHandleBase),
      shaders_(ShaderHandleCount, ShaderHandleShift, ShaderHandleMask) {
  CaptureCallGuard lock;
  ownerPart()->internalAddRef();
  RecordDeviceTimers();
}

D3D8Dev::~D3D8Dev() {
  CaptureCallGuard lock;
  ResourceOwnerGone(this);  // resources that outlive this intercept no longer hand it out
}

InterceptBase* D3D8Dev::ownerPart() const { return owner_; }

HRESULT D3D8Dev::QueryInterface(REFIID riid, void** ppvObj) {
  CaptureCallGuard lock;
  return answerQueryInterface(riid, ppvObj, static_cast<IDirect3DDevice8*>(this));
}

ULONG D3D8Dev::AddRef() { return recordedAddRef(); }

ULONG D3D8Dev::Release() { return recordedRelease(); }

HRESULT D3D8Dev::TestCooperativeLevel() {
  CaptureCallGuard lock;
  recordPayload(TestCooperativeLevelPayload{});
  return real_->TestCooperativeLevel();
}

UINT D3D8Dev::GetAvailableTextureMem() {
  CaptureCallGuard lock;
  recordPayload(GetAvailableTextureMemPayload{});
  return real_->GetAvailableTextureMem();
}

HRESULT D3D8Dev::ResourceManagerDiscardBytes(DWORD Bytes) {
  CaptureCallGuard lock;
  recordPayload(ResourceManagerDiscardBytesPayload{Bytes});
  return real_->ResourceManagerDiscardBytes(Bytes);
}

// Answered by the intercept: the game must only ever hold the IDirect3D8 intercept.
HRESULT D3D8Dev::GetDirect3D(IDirect3D8** ppD3D8) {
  CaptureCallGuard lock;
  recordPayload(GetDirect3DPayload{});
  if (!ppD3D8) return D3DERR_INVALIDCALL;
  ownerPart()->internalAddRef();
  *ppD3D8 = owner_;
  return S_OK;
}

HRESULT D3D8Dev::GetDeviceCaps(D3DCAPS8* pCaps) {
  CaptureCallGuard lock;
  recordPayload(GetDeviceCapsPayload{});
  return real_->GetDeviceCaps(pCaps);
}

HRESULT D3D8Dev::GetDisplayMode(D3DDISPLAYMODE* pMode) {
  CaptureCallGuard lock;
  recordPayload(GetDisplayModePayload8{});
  return real_->GetDisplayMode(pMode);
}

HRESULT D3D8Dev::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) {
  CaptureCallGuard lock;
  recordPayload(GetCreationParametersPayload{});
  return real_->GetCreationParameters(pParameters);
}

void D3D8Dev::SetCursorPosition(UINT X, UINT Y, DWORD Flags) {
  CaptureCallGuard lock;
  recordPayload(SetCursorPositionPayload{X, Y, Flags});
  real_->SetCursorPosition(X, Y, Flags);
}

BOOL D3D8Dev::ShowCursor(BOOL bShow) {
  CaptureCallGuard lock;
  recordPayload(ShowCursorPayload{U(bShow)});
  return real_->ShowCursor(bShow);
}

// The game receives the real swap chain: calls on it are not recorded.
HRESULT D3D8Dev::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pPresentationParameters,
                                           IDirect3DSwapChain8** pSwapChain) {
  CaptureCallGuard lock;
  recordPayload(CreateAdditionalSwapChainPayload8{pPresentationParameters});
  logUnimplemented("D3D8Dev::CreateAdditionalSwapChain: Unimplemented");
  return real_->CreateAdditionalSwapChain(pPresentationParameters, pSwapChain);
}

HRESULT D3D8Dev::Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) {
  CaptureCallGuard lock;
  recordPayload(ResetPayload8{pPresentationParameters});
  return real_->Reset(pPresentationParameters);
}

HRESULT D3D8Dev::GetRasterStatus(D3DRASTER_STATUS* pRasterStatus) {
  CaptureCallGuard lock;
  recordPayload(GetRasterStatusPayload8{});
  return real_->GetRasterStatus(pRasterStatus);
}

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

HRESULT D3D8Dev::SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) {
  CaptureCallGuard lock;
  recordPayload(SetTransformPayload{U(State), pMatrix});
  return real_->SetTransform(State, pMatrix);
}

HRESULT D3D8Dev::GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) {
  CaptureCallGuard lock;
  recordPayload(GetTransformPayload{U(State)});
  return real_->GetTransform(State, pMatrix);
}

HRESULT D3D8Dev::MultiplyTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) {
  CaptureCallGuard lock;
  recordPayload(MultiplyTransformPayload{U(State), pMatrix});
  return real_->MultiplyTransform(State, pMatrix);
}

HRESULT D3D8Dev::SetViewport(const D3DVIEWPORT8* pViewport) {
  CaptureCallGuard lock;
  recordPayload(SetViewportPayload{pViewport});
  return real_->SetViewport(pViewport);
}

HRESULT D3D8Dev::GetViewport(D3DVIEWPORT8* pViewport) {
  CaptureCallGuard lock;
  recordPayload(GetViewportPayload{});
  return real_->GetViewport(pViewport);
}

HRESULT D3D8Dev::SetMaterial(const D3DMATERIAL8* pMaterial) {
  CaptureCallGuard lock;
  recordPayload(SetMaterialPayload{pMaterial});
  return real_->SetMaterial(pMaterial);
}

HRESULT D3D8Dev::GetMaterial(D3DMATERIAL8* pMaterial) {
  CaptureCallGuard lock;
  recordPayload(GetMaterialPayload{});
  return real_->GetMaterial(pMaterial);
}

HRESULT D3D8Dev::SetLight(DWORD Index, const D3DLIGHT8* pLight) {
  CaptureCallGuard lock;
  recordPayload(SetLightPayload{Index, pLight});
  return real_->SetLight(Index, pLight);
}

HRESULT D3D8Dev::GetLight(DWORD Index, D3DLIGHT8* pLight) {
  CaptureCallGuard lock;
  recordPayload(GetLightPayload{Index});
  return real_->GetLight(Index, pLight);
}

HRESULT D3D8Dev::LightEnable(DWORD Index, BOOL Enable) {
  CaptureCallGuard lock;
  recordPayload(LightEnablePayload{Index, U(Enable)});
  return real_->LightEnable(Index, Enable);
}

HRESULT D3D8Dev::GetLightEnable(DWORD Index, BOOL* pEnable) {
  CaptureCallGuard lock;
  recordPayload(GetLightEnablePayload{Index});
  return real_->GetLightEnable(Index, pEnable);
}

HRESULT D3D8Dev::SetClipPlane(DWORD Index, const float* pPlane) {
  CaptureCallGuard lock;
  recordPayload(SetClipPlanePayload{Index, pPlane});
  return real_->SetClipPlane(Index, pPlane);
}

HRESULT D3D8Dev::GetClipPlane(DWORD Index, float* pPlane) {
  CaptureCallGuard lock;
  recordPayload(GetClipPlanePayload{Index});
  return real_->GetClipPlane(Index, pPlane);
}

HRESULT D3D8Dev::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) {
  CaptureCallGuard lock;
  recordPayload(SetRenderStatePayload{U(State), Value});
  return real_->SetRenderState(State, Value);
}

HRESULT D3D8Dev::GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) {
  CaptureCallGuard lock;
  recordPayload(GetRenderStatePayload{U(State)});
  return real_->GetRenderState(State, pValue);
}

HRESULT D3D8Dev::SetClipStatus(const D3DCLIPSTATUS8* pClipStatus) {
  CaptureCallGuard lock;
  recordPayload(SetClipStatusPayload{pClipStatus});
  return real_->SetClipStatus(pClipStatus);
}

HRESULT D3D8Dev::GetClipStatus(D3DCLIPSTATUS8* pClipStatus) {
  CaptureCallGuard lock;
  recordPayload(GetClipStatusPayload{});
  return real_->GetClipStatus(pClipStatus);
}

HRESULT D3D8Dev::GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) {
  CaptureCallGuard lock;
  recordPayload(GetTextureStageStatePayload{Stage, U(Type)});
  return real_->GetTextureStageState(Stage, Type, pValue);
}

HRESULT D3D8Dev::SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) {
  CaptureCallGuard lock;
  recordPayload(SetTextureStageStatePayload{Stage, U(Type), Value});
  return real_->SetTextureStageState(Stage, Type, Value);
}

HRESULT D3D8Dev::ValidateDevice(DWORD* pNumPasses) {
  CaptureCallGuard lock;
  recordPayload(ValidateDevicePayload{});
  return real_->ValidateDevice(pNumPasses);
}

HRESULT D3D8Dev::GetInfo(DWORD DevInfoID, void* pDevInfoStruct, DWORD DevInfoStructSize) {
  CaptureCallGuard lock;
  recordPayload(GetInfoPayload{});
  logUnimplemented("D3D8Dev::GetInfo: Unimplemented");
  return real_->GetInfo(DevInfoID, pDevInfoStruct, DevInfoStructSize);
}

HRESULT D3D8Dev::SetPaletteEntries(UINT PaletteNumber, const PALETTEENTRY* pEntries) {
  CaptureCallGuard lock;
  recordPayload(SetPaletteEntriesPayload{PaletteNumber, pEntries});
  return real_->SetPaletteEntries(PaletteNumber, pEntries);
}

HRESULT D3D8Dev::GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries) {
  CaptureCallGuard lock;
  recordPayload(GetPaletteEntriesPayload{PaletteNumber});
  return real_->GetPaletteEntries(PaletteNumber, pEntries);
}

HRESULT D3D8Dev::SetCurrentTexturePalette(UINT PaletteNumber) {
  CaptureCallGuard lock;
  recordPayload(SetCurrentTexturePalettePayload{PaletteNumber});
  return real_->SetCurrentTexturePalette(PaletteNumber);
}

HRESULT D3D8Dev::GetCurrentTexturePalette(UINT* PaletteNumber) {
  CaptureCallGuard lock;
  recordPayload(GetCurrentTexturePalettePayload{});
  return real_->GetCurrentTexturePalette(PaletteNumber);
}
