// D3DDev9: shaders, vertex declarations, state blocks, shader constants and the FVF, with the
// three bindings that keep what the game bound alive.
#include "device9_intercept.h"
#include "../hand_out.h"
#include "counted_intercept9.h"
#include "records/device9_payloads.h"
#include "records/shader_tokens.h"
#include "shader9_wrap.h"

// A live intercept is found by its pointer first, so that one with an overwritten method table
// unwraps without a call through it.
HRESULT D3DDev9::getShader(IUnknown** object, uint32_t* id) {
  // A hit puts the real shader in *object and its object id in *id, and adds no reference. A miss,
  // including a live intercept of another kind such as a declaration, leaves both as they came, so
  // the fallback below starts from the game's own pointer.
  if (*object && UnwrapLiveCounted9(object, IID_InterceptShader9, id)) return S_OK;
  return UnwrapIntercept(object, IID_InterceptShader9, Shader9Parts, id);
}

// The same two steps as getShader; the kind passed to the lookup is what keeps a live shader
// intercept from being taken for a declaration.
HRESULT D3DDev9::getDecl(IUnknown** object, uint32_t* id) {
  if (*object && UnwrapLiveCounted9(object, IID_InterceptDeclaration9, id)) return S_OK;
  return UnwrapIntercept(object, IID_InterceptDeclaration9, Declaration9Parts, id);
}

// An intercept takes an unrecorded reference; anything else is the game's own object and keeps
// its own count.
void D3DDev9::holdBound(IUnknown* object, InterceptBase* intercept) {
  // The internal reference moves the real object's count too, but writes no record, so the log
  // shows just the references the game itself took. With both pointers null, as when the game
  // unbinds, nothing is held.
  if (intercept) intercept->internalAddRef();
  else if (object) object->AddRef();
}

// A binding also holds the intercept's memory: a game that releases the bound object until its
// count says 0 retires it, but the binding still needs it until it is dropped.
void D3DDev9::dropBound(const Binding& binding) {
  // Gives back the plain AddRef that holdBound made on an object without an intercept. An empty
  // binding has neither pointer and passes through unchanged.
  if (!binding.intercept) {
    if (binding.object) binding.object->Release();
    return;
  }
  // This order matters: internalRelease may take the count to 0 and retire the intercept, whose
  // memory stays valid until unhold. The intercept must not be touched after unhold.
  binding.intercept->internalRelease();
  binding.intercept->unhold();
}

void D3DDev9::rebind(Binding& binding, IUnknown* object, uint32_t id) {
  // Found by its pointer, never through its method table, which the game may have overwritten.
  InterceptBase* intercept = id ? LiveInterceptHeldAs(object) : nullptr;
  // Example: the binding holds the last reference, count 1, and the game sets the same shader
  // again. The count goes 1, 2, 1; dropping first would take it to 0 and retire the object being
  // bound.
  holdBound(object, intercept);  // first, so that binding the bound object changes no count
  // Paired with the unhold in dropBound. Objects without an intercept have no such second hold,
  // just their COM count.
  if (intercept) intercept->hold();
  // The old binding is copied out and dropped last, so a final release runs when the member
  // already names the new object.
  Binding old = binding;
  binding.object = object;
  binding.intercept = intercept;
  dropBound(old);
}

void D3DDev9::releaseBindings() {
  // Every binding that rebind fills has to be listed here, or its reference and its hold on the
  // intercept's memory would outlive this call.
  Binding* bindings[] = {&vertexShader_, &vertexDeclaration_, &pixelShader_};
  for (Binding* binding : bindings) {
    // Emptied before the drop, so a repeated call finds nothing left to release and no reference
    // is given back twice.
    Binding old = *binding;
    *binding = Binding();
    dropBound(old);
  }
}

HRESULT D3DDev9::CreateStateBlock(D3DSTATEBLOCKTYPE Type, IDirect3DStateBlock9** ppSB) {
  CaptureCallGuard lock;
  // Recorded before the real call, so that the creation record written while wrapping the new
  // block follows the record of the call that made it.
  recordPayload(CreateStateBlockPayload{U(Type)});
  HRESULT hr = real_->CreateStateBlock(Type, ppSB);
  return HandOutCreated(hr, ppSB, [this](IDirect3DStateBlock9* b) { return WrapStateBlock9(this, b); });
}

HRESULT D3DDev9::EndStateBlock(IDirect3DStateBlock9** ppSB) {
  CaptureCallGuard lock;
  recordPayload(EndStateBlockPayload{});
  HRESULT hr = real_->EndStateBlock(ppSB);
  // Ending a recording yields a new state block, so it is wrapped just like one from
  // CreateStateBlock.
  return HandOutCreated(hr, ppSB, [this](IDirect3DStateBlock9* b) { return WrapStateBlock9(this, b); });
}

HRESULT D3DDev9::CreateVertexDeclaration(const D3DVERTEXELEMENT9* pVertexElements,
                                         IDirect3DVertexDeclaration9** ppDecl) {
  CaptureCallGuard lock;
  // The API passes no element count, so it has to be worked out from the array; the check spares
  // that work while capture is off.
  if (CaptureOn()) recordPayload(CreateVertexDeclarationPayload{DeclElementCount(pVertexElements), pVertexElements});
  HRESULT hr = real_->CreateVertexDeclaration(pVertexElements, ppDecl);
  return HandOutCreated(hr, ppDecl, [this](IDirect3DVertexDeclaration9* d) { return WrapVertexDeclaration9(this, d); });
}

HRESULT D3DDev9::SetVertexDeclaration(IDirect3DVertexDeclaration9* pDecl) {
  CaptureCallGuard lock;
  // getDecl overwrites this copy with the real object for the runtime, while pDecl keeps the
  // game's pointer for the binding.
  IUnknown* object = pDecl;
  uint32_t id = 0;
  if (FAILED(getDecl(&object, &id))) LogError("D3DDev9::SetVertexDeclaration: Unable to getDecl of pDecl");
  recordPayload(SetVertexDeclarationPayload{id});
  HRESULT hr = real_->SetVertexDeclaration(static_cast<IDirect3DVertexDeclaration9*>(object));
  // Takes the game's pointer, because live intercepts are looked up by the interface the game
  // holds. It runs after the real call, so the former declaration stays held until the runtime has
  // been given the new one.
  rebind(vertexDeclaration_, pDecl, id);
  return hr;
}

// The getters hand out what the runtime has bound (after the game's Set, SetFVF's declaration
// of the runtime, an applied state block, or during a recording), as its intercept.
HRESULT D3DDev9::GetVertexDeclaration(IDirect3DVertexDeclaration9** ppDecl) {
  CaptureCallGuard lock;
  // The runtime's getter adds a reference to the real object. For a live intercept, the hand-out
  // adds an internal one and releases the runtime's: a real count of 3 after the getter goes to 4
  // and back to 3, while the intercept's own count rises by one.
  return HandOutFetched(
      ppDecl, [&] { recordPayload(GetVertexDeclarationPayload{}); },
      [this](IDirect3DVertexDeclaration9** out) { return real_->GetVertexDeclaration(out); },
      HandOutVertexDeclaration9);
}

HRESULT D3DDev9::SetFVF(DWORD FVF) {
  CaptureCallGuard lock;
  recordPayload(SetFVFPayload{FVF});
  // vertexDeclaration_ is left alone, so the declaration the game last set stays held;
  // GetVertexDeclaration asks the runtime, not this binding.
  return real_->SetFVF(FVF);
}

HRESULT D3DDev9::GetFVF(DWORD* pFVF) {
  CaptureCallGuard lock;
  recordPayload(GetFVFPayload{});
  return real_->GetFVF(pFVF);
}

HRESULT D3DDev9::CreateVertexShader(const DWORD* pFunction, IDirect3DVertexShader9** ppShader) {
  CaptureCallGuard lock;
  // The token stream comes without a length, so it is measured from the tokens, and just when a
  // record is wanted.
  if (CaptureOn()) recordPayload(CreateVertexShaderPayload9{ShaderTokenLength(pFunction), pFunction});
  HRESULT hr = real_->CreateVertexShader(pFunction, ppShader);
  return HandOutCreated(hr, ppShader, [this](IDirect3DVertexShader9* s) { return WrapVertexShader9(this, s); });
}

// SetVertexShader and SetPixelShader: the shader's id recorded, its real object set, the game's
// pointer bound.
template <class Payload, class Shader, class SetReal>
HRESULT D3DDev9::setShader(Shader* shader, Binding& binding, const char* unwrapFailed, SetReal setReal) {
  // One guard spans unwrap, record, real call and rebind, so records and bindings follow the order
  // in which the runtime saw the calls. UnwrapLiveCounted9 takes the guard again inside, so it
  // must nest on one thread.
  CaptureCallGuard lock;
  IUnknown* object = shader;
  uint32_t id = 0;
  if (FAILED(getShader(&object, &id))) LogError("%s", unwrapFailed);
  recordPayload(Payload{id});
  HRESULT hr = setReal(static_cast<Shader*>(object));
  rebind(binding, shader, id);
  return hr;
}

HRESULT D3DDev9::SetVertexShader(IDirect3DVertexShader9* pShader) {
  return setShader<SetVertexShaderPayload9>(pShader, vertexShader_,
                                            "D3DDev9::SetVertexShader: Unable to getShader of pShader",
                                            [this](IDirect3DVertexShader9* s) { return real_->SetVertexShader(s); });
}

HRESULT D3DDev9::GetVertexShader(IDirect3DVertexShader9** ppShader) {
  CaptureCallGuard lock;
  return HandOutFetched(
      ppShader, [&] { recordPayload(GetVertexShaderPayload{}); },
      [this](IDirect3DVertexShader9** out) { return real_->GetVertexShader(out); },
      HandOutVertexShader9);
}

HRESULT D3DDev9::SetVertexShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount) {
  CaptureCallGuard lock;
  // The payload takes the count before the data, unlike the API. A float register has four
  // components: a count of 2 covers 8 floats, 32 bytes.
  recordPayload(SetVertexShaderConstantFPayload{StartRegister, Vector4fCount, pConstantData});
  return real_->SetVertexShaderConstantF(StartRegister, pConstantData, Vector4fCount);
}

HRESULT D3DDev9::GetVertexShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount) {
  CaptureCallGuard lock;
  // Just the requested range is recorded; the values reach the game's buffer afterwards, in the
  // real call.
  recordPayload(GetVertexShaderConstantFPayload{StartRegister, Vector4fCount});
  return real_->GetVertexShaderConstantF(StartRegister, pConstantData, Vector4fCount);
}

HRESULT D3DDev9::SetVertexShaderConstantI(UINT StartRegister, const int* pConstantData, UINT Vector4iCount) {
  CaptureCallGuard lock;
  recordPayload(SetVertexShaderConstantIPayload{StartRegister, Vector4iCount, pConstantData});
  return real_->SetVertexShaderConstantI(StartRegister, pConstantData, Vector4iCount);
}

HRESULT D3DDev9::GetVertexShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount) {
  CaptureCallGuard lock;
  recordPayload(GetVertexShaderConstantIPayload{StartRegister, Vector4iCount});
  return real_->GetVertexShaderConstantI(StartRegister, pConstantData, Vector4iCount);
}

HRESULT D3DDev9::SetVertexShaderConstantB(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount) {
  CaptureCallGuard lock;
  // A boolean register is a single BOOL, not a vector of four: a count of 3 covers 3 values, 12
  // bytes.
  recordPayload(SetVertexShaderConstantBPayload{StartRegister, BoolCount, pConstantData});
  return real_->SetVertexShaderConstantB(StartRegister, pConstantData, BoolCount);
}

HRESULT D3DDev9::GetVertexShaderConstantB(UINT StartRegister, BOOL* pConstantData, UINT BoolCount) {
  CaptureCallGuard lock;
  recordPayload(GetVertexShaderConstantBPayload{StartRegister, BoolCount});
  return real_->GetVertexShaderConstantB(StartRegister, pConstantData, BoolCount);
}

HRESULT D3DDev9::CreatePixelShader(const DWORD* pFunction, IDirect3DPixelShader9** ppShader) {
  CaptureCallGuard lock;
  if (CaptureOn()) recordPayload(CreatePixelShaderPayload{ShaderTokenLength(pFunction), pFunction});
  HRESULT hr = real_->CreatePixelShader(pFunction, ppShader);
  return HandOutCreated(hr, ppShader, [this](IDirect3DPixelShader9* s) { return WrapPixelShader9(this, s); });
}

HRESULT D3DDev9::SetPixelShader(IDirect3DPixelShader9* pShader) {
  // The payload type, the binding and the real setter are all that differ from SetVertexShader;
  // setShader takes the guard, so none is taken here.
  return setShader<SetPixelShaderPayload9>(pShader, pixelShader_,
                                           "D3DDev9::SetPixelShader: Unable to getShader of pShader",
                                           [this](IDirect3DPixelShader9* s) { return real_->SetPixelShader(s); });
}

HRESULT D3DDev9::GetPixelShader(IDirect3DPixelShader9** ppShader) {
  CaptureCallGuard lock;
  return HandOutFetched(
      ppShader, [&] { recordPayload(GetPixelShaderPayload{}); },
      [this](IDirect3DPixelShader9** out) { return real_->GetPixelShader(out); },
      HandOutPixelShader9);
}

HRESULT D3DDev9::SetPixelShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount) {
  CaptureCallGuard lock;
  // Pixel shader constants are a register set apart from the vertex shader's, so the same
  // StartRegister in both calls names different registers, and each has its own payload type.
  recordPayload(SetPixelShaderConstantFPayload{StartRegister, Vector4fCount, pConstantData});
  return real_->SetPixelShaderConstantF(StartRegister, pConstantData, Vector4fCount);
}

HRESULT D3DDev9::GetPixelShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount) {
  CaptureCallGuard lock;
  recordPayload(GetPixelShaderConstantFPayload{StartRegister, Vector4fCount});
  return real_->GetPixelShaderConstantF(StartRegister, pConstantData, Vector4fCount);
}

HRESULT D3DDev9::SetPixelShaderConstantI(UINT StartRegister, const int* pConstantData, UINT Vector4iCount) {
  CaptureCallGuard lock;
  recordPayload(SetPixelShaderConstantIPayload{StartRegister, Vector4iCount, pConstantData});
  return real_->SetPixelShaderConstantI(StartRegister, pConstantData, Vector4iCount);
}

HRESULT D3DDev9::GetPixelShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount) {
  CaptureCallGuard lock;
  recordPayload(GetPixelShaderConstantIPayload{StartRegister, Vector4iCount});
  return real_->GetPixelShaderConstantI(StartRegister, pConstantData, Vector4iCount);
}

HRESULT D3DDev9::SetPixelShaderConstantB(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount) {
  CaptureCallGuard lock;
  recordPayload(SetPixelShaderConstantBPayload{StartRegister, BoolCount, pConstantData});
  return real_->SetPixelShaderConstantB(StartRegister, pConstantData, BoolCount);
}

HRESULT D3DDev9::GetPixelShaderConstantB(UINT StartRegister, BOOL* pConstantData, UINT BoolCount) {
  CaptureCallGuard lock;
  recordPayload(GetPixelShaderConstantBPayload{StartRegister, BoolCount});
  return real_->GetPixelShaderConstantB(StartRegister, pConstantData, BoolCount);
}
