// Device9Replay: shaders, declarations, shader constants, FVF and state blocks. Shaders and
// declarations are replay objects of their own; the device binds each one it has set, with one
// reference, as the capture library's device did.
#include <new>
#include "device9_replay.h"
#include "replay/replay_adopt.h"
#include "replay/replay_dispatch.h"
#include "shader9_replay.h"
#include "state_block9_replay.h"
#include "vertex_declaration9_replay.h"

namespace {
const DWORD* Tokens(const void* block) { return static_cast<const DWORD*>(block); }

// A new replay object of a created real object, or, where that cannot be had, the real
// reference goes back and playback ends. A failed creation leaves its id empty (MissUncreated);
// an object that the capture did not create gets no id (DropUncreated).
template <class Replay, class Real>
int32_t AdoptCounted(HRESULT hr, Real* real, ReplayObject* device, ObjectTable* table) {
  if (!table->nextRecordCreatesObject()) return DropUncreated(hr, real);
  if (FAILED(hr) || !real) return MissUncreated(table);
  if (!new (std::nothrow) Replay(real, device, table)) {
    real->Release();
    return E_OUTOFMEMORY;
  }
  return 0;
}

// A getter of what the runtime has bound: the capture library handed the game the live
// intercept of the object the runtime returned, which took over the getter's reference until
// the game's recorded Release; for an object without one (the runtime's own declaration of
// SetFVF, an object the game had released for good) it handed out the real object, whose
// release went unrecorded, so that reference goes back at once. Whatever the device last bound
// through Set does not matter: Apply, a state-block recording and Reset change what is bound.
template <class Replay, class Real>
int32_t HandOutBound(HRESULT hr, Real* real) {
  if (FAILED(hr) || !real) return 0;
  if (Replay* live = CountedObject9Replay::FindLive<Replay>(real))
    live->adoptReference();
  else
    real->Release();
  return 0;
}
}  // namespace

// ---- bindings ----

// The new binding comes first, so that setting the bound object again keeps it alive while
// only the binding holds it.
template <class Replay>
void Device9Replay::rebind(Replay** bound, Replay* object) {
  if (object) object->bind();
  Replay* old = *bound;
  *bound = object;
  if (old) old->unbind();
}

void Device9Replay::releaseBindings() {
  rebind(&boundVertexShader_, static_cast<VertexShader9Replay*>(nullptr));
  rebind(&boundDeclaration_, static_cast<VertexDeclaration9Replay*>(nullptr));
  rebind(&boundPixelShader_, static_cast<PixelShader9Replay*>(nullptr));
}

// ---- vertex shaders ----

int32_t Device9Replay::createVertexShader(const CreateVertexShaderPayload9& p) {
  IDirect3DVertexShader9* shader = nullptr;
  HRESULT hr = real_->CreateVertexShader(Tokens(p.Function), &shader);
  return AdoptCounted<VertexShader9Replay>(hr, shader, this, table());
}

int32_t Device9Replay::setVertexShader(const SetVertexShaderPayload9& p) {
  VertexShader9Replay* shader = nullptr;
  if (!FindReplayObject(*table(), p.Shader, &shader)) return E_FAIL;
  HRESULT hr = real_->SetVertexShader(shader ? shader->shader() : nullptr);
  rebind(&boundVertexShader_, shader);
  return Replayed(hr);
}

int32_t Device9Replay::getVertexShader(const GetVertexShaderPayload&) {
  IDirect3DVertexShader9* shader = nullptr;
  HRESULT hr = real_->GetVertexShader(&shader);
  return HandOutBound<VertexShader9Replay>(hr, shader);
}

// ---- pixel shaders ----

int32_t Device9Replay::createPixelShader(const CreatePixelShaderPayload& p) {
  IDirect3DPixelShader9* shader = nullptr;
  HRESULT hr = real_->CreatePixelShader(Tokens(p.Function), &shader);
  return AdoptCounted<PixelShader9Replay>(hr, shader, this, table());
}

int32_t Device9Replay::setPixelShader(const SetPixelShaderPayload9& p) {
  PixelShader9Replay* shader = nullptr;
  if (!FindReplayObject(*table(), p.Shader, &shader)) return E_FAIL;
  HRESULT hr = real_->SetPixelShader(shader ? shader->shader() : nullptr);
  rebind(&boundPixelShader_, shader);
  return Replayed(hr);
}

int32_t Device9Replay::getPixelShader(const GetPixelShaderPayload&) {
  IDirect3DPixelShader9* shader = nullptr;
  HRESULT hr = real_->GetPixelShader(&shader);
  return HandOutBound<PixelShader9Replay>(hr, shader);
}

// ---- declarations and FVF ----

int32_t Device9Replay::createVertexDeclaration(const CreateVertexDeclarationPayload& p) {
  IDirect3DVertexDeclaration9* declaration = nullptr;
  HRESULT hr =
      real_->CreateVertexDeclaration(static_cast<const D3DVERTEXELEMENT9*>(p.Elements), &declaration);
  return AdoptCounted<VertexDeclaration9Replay>(hr, declaration, this, table());
}

int32_t Device9Replay::setVertexDeclaration(const SetVertexDeclarationPayload& p) {
  VertexDeclaration9Replay* declaration = nullptr;
  if (!FindReplayObject(*table(), p.Decl, &declaration)) return E_FAIL;
  HRESULT hr = real_->SetVertexDeclaration(declaration ? declaration->declaration() : nullptr);
  rebind(&boundDeclaration_, declaration);
  return Replayed(hr);
}

int32_t Device9Replay::getVertexDeclaration(const GetVertexDeclarationPayload&) {
  IDirect3DVertexDeclaration9* declaration = nullptr;
  HRESULT hr = real_->GetVertexDeclaration(&declaration);
  return HandOutBound<VertexDeclaration9Replay>(hr, declaration);
}

int32_t Device9Replay::setFVF(const SetFVFPayload& p) { return Replayed(real_->SetFVF(p.FVF)); }

int32_t Device9Replay::getFVF(const GetFVFPayload&) {
  DWORD fvf = 0;
  return Replayed(real_->GetFVF(&fvf));
}

// ---- constants: Count registers of 16 bytes each; the BOOL forms use the first 4 of each ----

int32_t Device9Replay::setVertexShaderConstantF(const SetVertexShaderConstantFPayload& p) {
  return Replayed(real_->SetVertexShaderConstantF(p.StartRegister, static_cast<const float*>(p.ConstantData), p.Count));
}

int32_t Device9Replay::setVertexShaderConstantB(const SetVertexShaderConstantBPayload& p) {
  return Replayed(real_->SetVertexShaderConstantB(p.StartRegister, static_cast<const BOOL*>(p.ConstantData), p.Count));
}

int32_t Device9Replay::setVertexShaderConstantI(const SetVertexShaderConstantIPayload& p) {
  return Replayed(real_->SetVertexShaderConstantI(p.StartRegister, static_cast<const int*>(p.ConstantData), p.Count));
}

int32_t Device9Replay::setPixelShaderConstantF(const SetPixelShaderConstantFPayload& p) {
  return Replayed(real_->SetPixelShaderConstantF(p.StartRegister, static_cast<const float*>(p.ConstantData), p.Count));
}

int32_t Device9Replay::setPixelShaderConstantB(const SetPixelShaderConstantBPayload& p) {
  return Replayed(real_->SetPixelShaderConstantB(p.StartRegister, static_cast<const BOOL*>(p.ConstantData), p.Count));
}

int32_t Device9Replay::setPixelShaderConstantI(const SetPixelShaderConstantIPayload& p) {
  return Replayed(real_->SetPixelShaderConstantI(p.StartRegister, static_cast<const int*>(p.ConstantData), p.Count));
}

// The game's buffer is not recorded and the values change nothing: a getter with nothing to
// reproduce.
template <uint16_t C>
int32_t Device9Replay::getShaderConstants(const GetShaderConstantPayload9<C>&) {
  return 0;
}

template int32_t Device9Replay::getShaderConstants<CmdGetVertexShaderConstantF>(
    const GetShaderConstantPayload9<CmdGetVertexShaderConstantF>&);
template int32_t Device9Replay::getShaderConstants<CmdGetVertexShaderConstantB>(
    const GetShaderConstantPayload9<CmdGetVertexShaderConstantB>&);
template int32_t Device9Replay::getShaderConstants<CmdGetVertexShaderConstantI>(
    const GetShaderConstantPayload9<CmdGetVertexShaderConstantI>&);
template int32_t Device9Replay::getShaderConstants<CmdGetPixelShaderConstantF>(
    const GetShaderConstantPayload9<CmdGetPixelShaderConstantF>&);
template int32_t Device9Replay::getShaderConstants<CmdGetPixelShaderConstantB>(
    const GetShaderConstantPayload9<CmdGetPixelShaderConstantB>&);
template int32_t Device9Replay::getShaderConstants<CmdGetPixelShaderConstantI>(
    const GetShaderConstantPayload9<CmdGetPixelShaderConstantI>&);

// ---- state blocks ----

int32_t Device9Replay::beginStateBlock(const BeginStateBlockPayload&) {
  real_->BeginStateBlock();
  return 0;
}

int32_t Device9Replay::endStateBlock(const EndStateBlockPayload&) {
  IDirect3DStateBlock9* block = nullptr;
  HRESULT hr = real_->EndStateBlock(&block);
  return adoptStateBlock(hr, block);
}

int32_t Device9Replay::createStateBlock(const CreateStateBlockPayload& p) {
  IDirect3DStateBlock9* block = nullptr;
  HRESULT hr = real_->CreateStateBlock(static_cast<D3DSTATEBLOCKTYPE>(p.Type), &block);
  return adoptStateBlock(hr, block);
}

// A state block that the capture created (its creation record follows) always gets its replay
// object, an empty one when the creation fails here; one that the capture did not create gets
// none, and what the call made here goes back.
int32_t Device9Replay::adoptStateBlock(HRESULT hr, IDirect3DStateBlock9* block) {
  if (!table()->nextRecordCreatesObject()) return DropUncreated(hr, block);
  if (FAILED(hr)) block = nullptr;
  if (!new (std::nothrow) StateBlock9Replay(block, this, table())) {
    if (block) block->Release();
    return E_OUTOFMEMORY;
  }
  return 0;
}
