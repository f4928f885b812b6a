// Device8Replay: shaders, shader constants and state blocks. Recorded handles are the emulated
// ones that the capture library handed to the game; the tables turn them into this device's
// real handles. Every creation takes its table slot whatever the real result, as the capture
// library did, so that both tables stay in step: a shader that could not be made here holds no
// real handle, and the calls that name it reach the device as the capture's did when its own
// creation failed.
#include "device8_replay.h"
#include "object_table.h"
#include "records/block_sizes.h"

namespace {
constexpr DWORD NoStateBlock = 0xFFFFFFFFu;  // what a state-block call leaves when it makes none

const DWORD* Tokens(const void* block) { return static_cast<const DWORD*>(block); }

// Scratch room for the constants a getter hands back; null when the count is beyond reason.
void* ConstantRoom(uint32_t registers) {
  const uint32_t bytes = BlockBytes(registers, ShaderConstantBytes);
  return bytes == BlockTooLarge ? nullptr : getBuffer(bytes);
}
}  // namespace

int32_t Device8Replay::createVertexShader(const CreateVertexShaderPayload8& p) {
  DWORD handle = 0;
  HRESULT hr = real_->CreateVertexShader(Tokens(p.Declaration), Tokens(p.Function), &handle, p.Usage);
  shaders_.allocHandle(handle);
  return Replayed(hr);
}

// An FVF code is even, so foreign to the table: it reaches the device unchanged.
int32_t Device8Replay::setVertexShader(const SetVertexShaderPayload8& p) {
  return Replayed(real_->SetVertexShader(shaders_.lookupHandle(p.Handle)));
}

int32_t Device8Replay::getVertexShader(const GetVertexShaderPayload&) {
  DWORD handle;
  real_->GetVertexShader(&handle);
  return 0;
}

int32_t Device8Replay::deleteVertexShader(const DeleteVertexShaderPayload& p) {
  return Replayed(real_->DeleteVertexShader(shaders_.freeHandle(p.Handle)));
}

int32_t Device8Replay::setVertexShaderConstant(const SetVertexShaderConstantPayload& p) {
  return Replayed(real_->SetVertexShaderConstant(p.Register, p.ConstantData, p.ConstantCount));
}

int32_t Device8Replay::getVertexShaderConstant(const GetVertexShaderConstantPayload& p) {
  if (void* room = ConstantRoom(p.ConstantCount)) real_->GetVertexShaderConstant(p.Register, room, p.ConstantCount);
  return 0;
}

// The game's buffer is not recorded; asking for the size alone reads the same shader.
int32_t Device8Replay::getVertexShaderDeclaration(const GetVertexShaderDeclarationPayload& p) {
  DWORD size = 0;
  real_->GetVertexShaderDeclaration(shaders_.lookupHandle(p.Handle), nullptr, &size);
  return 0;
}

int32_t Device8Replay::getVertexShaderFunction(const GetVertexShaderFunctionPayload& p) {
  DWORD size = 0;
  real_->GetVertexShaderFunction(shaders_.lookupHandle(p.Handle), nullptr, &size);
  return 0;
}

int32_t Device8Replay::createPixelShader(const CreatePixelShaderPayload& p) {
  DWORD handle = 0;
  HRESULT hr = real_->CreatePixelShader(Tokens(p.Function), &handle);
  shaders_.allocHandle(handle);
  return Replayed(hr);
}

int32_t Device8Replay::setPixelShader(const SetPixelShaderPayload8& p) {
  return Replayed(real_->SetPixelShader(shaders_.lookupHandle(p.Handle)));
}

int32_t Device8Replay::getPixelShader(const GetPixelShaderPayload&) {
  DWORD handle;
  return Replayed(real_->GetPixelShader(&handle));
}

int32_t Device8Replay::deletePixelShader(const DeletePixelShaderPayload& p) {
  return Replayed(real_->DeletePixelShader(shaders_.freeHandle(p.Handle)));
}

int32_t Device8Replay::setPixelShaderConstant(const SetPixelShaderConstantPayload& p) {
  return Replayed(real_->SetPixelShaderConstant(p.Register, p.ConstantData, p.ConstantCount));
}

int32_t Device8Replay::getPixelShaderConstant(const GetPixelShaderConstantPayload& p) {
  if (void* room = ConstantRoom(p.ConstantCount)) real_->GetPixelShaderConstant(p.Register, room, p.ConstantCount);
  return 0;
}

int32_t Device8Replay::getPixelShaderFunction(const GetPixelShaderFunctionPayload& p) {
  DWORD size = 0;
  real_->GetPixelShaderFunction(shaders_.lookupHandle(p.Handle), nullptr, &size);
  return 0;
}

// ---- state blocks ----

void Device8Replay::registerStateBlock(DWORD realToken) {
  if (realToken != NoStateBlock) stateBlocks_.allocHandle(realToken);
}

int32_t Device8Replay::beginStateBlock(const BeginStateBlockPayload&) {
  real_->BeginStateBlock();
  return 0;
}

int32_t Device8Replay::endStateBlock(const EndStateBlockPayload&) {
  DWORD token = NoStateBlock;
  real_->EndStateBlock(&token);
  registerStateBlock(token);
  return 0;
}

int32_t Device8Replay::createStateBlock(const CreateStateBlockPayload& p) {
  DWORD token = NoStateBlock;
  real_->CreateStateBlock(static_cast<D3DSTATEBLOCKTYPE>(p.Type), &token);
  registerStateBlock(token);
  return 0;
}

int32_t Device8Replay::applyStateBlock(const ApplyStateBlockPayload& p) {
  real_->ApplyStateBlock(stateBlocks_.lookupHandle(p.Token));
  return 0;
}

int32_t Device8Replay::captureStateBlock(const CaptureStateBlockPayload& p) {
  real_->CaptureStateBlock(stateBlocks_.lookupHandle(p.Token));
  return 0;
}

int32_t Device8Replay::deleteStateBlock(const DeleteStateBlockPayload& p) {
  real_->DeleteStateBlock(stateBlocks_.freeHandle(p.Token));
  return 0;
}
