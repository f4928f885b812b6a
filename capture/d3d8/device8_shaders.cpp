// D3D8Dev: shaders, shader constants and state blocks. The game only ever sees emulated
// handles; the real device only ever receives its own.
#include "device8_intercept.h"
#include "records/device8_payloads.h"

namespace {

constexpr DWORD NoStateBlock = 0xFFFFFFFFu;  // what a failed state-block call leaves behind

// Direct3D 8 addresses no constant register from 256 up (Wine's limit is 256, Windows' lower),
// so no runtime reads constants beyond it: neither does the recorder.
constexpr uint32_t ConstantRegisterLimit = 256;
uint32_t ConstantBytesDefined(DWORD Register, DWORD ConstantCount) {
  if (Register >= ConstantRegisterLimit) return 0;
  uint32_t registers = ConstantRegisterLimit - Register;
  return (ConstantCount < registers ? ConstantCount : registers) * ShaderConstantBytes;
}

template <class P>
P ConstantPayload(DWORD Register, const void* pConstantData, DWORD ConstantCount) {
  P p;
  p.Register = Register;
  p.ConstantCount = ConstantCount;
  p.ConstantData = pConstantData;
  p.AvailableBytes = ConstantBytesDefined(Register, ConstantCount);
  return p;
}

}  // namespace

// The handle is taken whatever the real result, as the player does for the same record.
HRESULT D3D8Dev::CreateVertexShader(const DWORD* pDeclaration, const DWORD* pFunction, DWORD* pHandle, DWORD Usage) {
  CaptureCallGuard lock;
  if (CaptureOn()) {
    CreateVertexShaderPayload8 p;
    p.DeclarationTokenCount = DeclarationLength(pDeclaration);
    p.FunctionTokenCount = ShaderTokenLength(pFunction);
    p.Usage = Usage;
    p.Declaration = pDeclaration;
    p.Function = pFunction;
    record(p);
  }
  DWORD realHandle = 0;
  HRESULT hr = real_->CreateVertexShader(pDeclaration, pFunction, &realHandle, Usage);
  DWORD handle = shaders_.allocHandle(realHandle);
  if (pHandle) *pHandle = handle;
  return hr;
}

// An FVF code is even, so foreign to the table: it reaches the real device unchanged.
HRESULT D3D8Dev::SetVertexShader(DWORD Handle) {
  CaptureCallGuard lock;
  recordPayload(SetVertexShaderPayload8{Handle});
  currentVertexShader_ = Handle;
  return real_->SetVertexShader(shaders_.lookupHandle(Handle));
}

DWORD D3D8Dev::emulatedShaderHandle(DWORD real, DWORD current) const {
  if (real == 0) return 0;
  if (shaders_.lookupHandle(current) == real) return current;
  const uint32_t handle = shaders_.findHandle(real);
  return handle == HandleTable::EndOfList ? real : handle;
}

// What the runtime has bound (the game's last Set, or what an applied state block set), as the
// emulated handle the game knows it by.
HRESULT D3D8Dev::GetVertexShader(DWORD* pHandle) {
  CaptureCallGuard lock;
  recordPayload(GetVertexShaderPayload{});
  HRESULT hr = real_->GetVertexShader(pHandle);
  if (SUCCEEDED(hr) && pHandle) *pHandle = emulatedShaderHandle(*pHandle, currentVertexShader_);
  return hr;
}

HRESULT D3D8Dev::DeleteVertexShader(DWORD Handle) {
  CaptureCallGuard lock;
  recordPayload(DeleteVertexShaderPayload{Handle});
  return real_->DeleteVertexShader(shaders_.freeHandle(Handle));
}

HRESULT D3D8Dev::SetVertexShaderConstant(DWORD Register, const void* pConstantData, DWORD ConstantCount) {
  CaptureCallGuard lock;
  recordPayload(ConstantPayload<SetVertexShaderConstantPayload>(Register, pConstantData, ConstantCount));
  return real_->SetVertexShaderConstant(Register, pConstantData, ConstantCount);
}

HRESULT D3D8Dev::GetVertexShaderConstant(DWORD Register, void* pConstantData, DWORD ConstantCount) {
  CaptureCallGuard lock;
  recordPayload(GetVertexShaderConstantPayload{Register, ConstantCount});
  return real_->GetVertexShaderConstant(Register, pConstantData, ConstantCount);
}

HRESULT D3D8Dev::GetVertexShaderDeclaration(DWORD Handle, void* pData, DWORD* pSizeOfData) {
  CaptureCallGuard lock;
  recordPayload(GetVertexShaderDeclarationPayload{Handle});
  return real_->GetVertexShaderDeclaration(shaders_.lookupHandle(Handle), pData, pSizeOfData);
}

HRESULT D3D8Dev::GetVertexShaderFunction(DWORD Handle, void* pData, DWORD* pSizeOfData) {
  CaptureCallGuard lock;
  recordPayload(GetVertexShaderFunctionPayload{Handle});
  return real_->GetVertexShaderFunction(shaders_.lookupHandle(Handle), pData, pSizeOfData);
}

HRESULT D3D8Dev::CreatePixelShader(const DWORD* pFunction, DWORD* pHandle) {
  CaptureCallGuard lock;
  if (CaptureOn()) {
    CreatePixelShaderPayload p;
    p.FunctionTokenCount = ShaderTokenLength(pFunction);
    p.Function = pFunction;
    record(p);
  }
  DWORD realHandle = 0;
  HRESULT hr = real_->CreatePixelShader(pFunction, &realHandle);
  DWORD handle = shaders_.allocHandle(realHandle);
  if (pHandle) *pHandle = handle;
  return hr;
}

HRESULT D3D8Dev::SetPixelShader(DWORD Handle) {
  CaptureCallGuard lock;
  recordPayload(SetPixelShaderPayload8{Handle});
  currentPixelShader_ = Handle;
  return real_->SetPixelShader(shaders_.lookupHandle(Handle));
}

HRESULT D3D8Dev::GetPixelShader(DWORD* pHandle) {
  CaptureCallGuard lock;
  recordPayload(GetPixelShaderPayload{});
  HRESULT hr = real_->GetPixelShader(pHandle);
  if (SUCCEEDED(hr) && pHandle) *pHandle = emulatedShaderHandle(*pHandle, currentPixelShader_);
  return hr;
}

HRESULT D3D8Dev::DeletePixelShader(DWORD Handle) {
  CaptureCallGuard lock;
  recordPayload(DeletePixelShaderPayload{Handle});
  return real_->DeletePixelShader(shaders_.freeHandle(Handle));
}

HRESULT D3D8Dev::SetPixelShaderConstant(DWORD Register, const void* pConstantData, DWORD ConstantCount) {
  CaptureCallGuard lock;
  recordPayload(ConstantPayload<SetPixelShaderConstantPayload>(Register, pConstantData, ConstantCount));
  return real_->SetPixelShaderConstant(Register, pConstantData, ConstantCount);
}

HRESULT D3D8Dev::GetPixelShaderConstant(DWORD Register, void* pConstantData, DWORD ConstantCount) {
  CaptureCallGuard lock;
  recordPayload(GetPixelShaderConstantPayload{Register, ConstantCount});
  return real_->GetPixelShaderConstant(Register, pConstantData, ConstantCount);
}

HRESULT D3D8Dev::GetPixelShaderFunction(DWORD Handle, void* pData, DWORD* pSizeOfData) {
  CaptureCallGuard lock;
  recordPayload(GetPixelShaderFunctionPayload{Handle});
  return real_->GetPixelShaderFunction(shaders_.lookupHandle(Handle), pData, pSizeOfData);
}

// A token is taken only when the runtime gave one, as the player decides on its own token; a
// call that made none leaves the game's token as the runtime leaves it: untouched.
void D3D8Dev::handOutStateBlock(DWORD realToken, DWORD* pToken) {
  if (realToken == NoStateBlock) return;
  const DWORD token = stateBlocks_.allocHandle(realToken);
  if (pToken) *pToken = token;
}

HRESULT D3D8Dev::EndStateBlock(DWORD* pToken) {
  CaptureCallGuard lock;
  recordPayload(EndStateBlockPayload{});
  DWORD realToken = NoStateBlock;
  HRESULT hr = real_->EndStateBlock(&realToken);
  handOutStateBlock(realToken, pToken);
  return hr;
}

HRESULT D3D8Dev::ApplyStateBlock(DWORD Token) {
  CaptureCallGuard lock;
  recordPayload(ApplyStateBlockPayload{Token});
  return real_->ApplyStateBlock(stateBlocks_.lookupHandle(Token));
}

HRESULT D3D8Dev::CaptureStateBlock(DWORD Token) {
  CaptureCallGuard lock;
  recordPayload(CaptureStateBlockPayload{Token});
  return real_->CaptureStateBlock(stateBlocks_.lookupHandle(Token));
}

HRESULT D3D8Dev::DeleteStateBlock(DWORD Token) {
  CaptureCallGuard lock;
  recordPayload(DeleteStateBlockPayload{Token});
  return real_->DeleteStateBlock(stateBlocks_.freeHandle(Token));
}

HRESULT D3D8Dev::CreateStateBlock(D3DSTATEBLOCKTYPE Type, DWORD* pToken) {
  CaptureCallGuard lock;
  recordPayload(CreateStateBlockPayload{U(Type)});
  DWORD realToken = NoStateBlock;
  HRESULT hr = real_->CreateStateBlock(Type, &realToken);
  handOutStateBlock(realToken, pToken);
  return hr;
}
