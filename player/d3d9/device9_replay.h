// The replay object of a recorded IDirect3DDevice9: the calls that both devices replay alike
// (replay/device_replay.h) and those that only Direct3D 9 has in this form; it makes the replay
// objects of the shaders, declarations and state blocks it creates or first hands out, and
// binds each shader and declaration it has set with one reference (as the capture library's
// device did), so that a bound object stays alive.
#pragma once
#include <d3d9.h>
#include "buffer9_replay.h"
#include "object_table.h"
#include "records/device9_payloads.h"
#include "replay/device_replay.h"
#include "replay9_api.h"
#include "surface9_replay.h"
#include "texture9_replay.h"

class Direct3D9Replay;
class VertexShader9Replay;
class PixelShader9Replay;
class VertexDeclaration9Replay;
extern template class DeviceReplay<Replay9Api>;

// Its count also follows the GetDevice calls of its objects.
class Device9Replay final : public DeviceReplay<Replay9Api> {
 public:
  Device9Replay(IDirect3DDevice9* real, Direct3D9Replay* direct3D, ObjectTable* table, HWND window);
  VertexShader9Replay* boundVertexShader() const { return boundVertexShader_; }
  VertexDeclaration9Replay* boundDeclaration() const { return boundDeclaration_; }
  PixelShader9Replay* boundPixelShader() const { return boundPixelShader_; }

 private:
  int32_t handleApiCommand(uint16_t code, StreamFile** streams) override;
  // The last recorded Release first gives back the bindings' references.
  void releasing() override;

  // device9_replay.cpp: the device queries, swap chains, dialogs, gamma, indexed draws.
  int32_t evictManagedResources(const EvictManagedResourcesPayload& p);
  int32_t getDisplayMode(const GetDisplayModePayload9& p);
  int32_t getSwapChain(const GetSwapChainPayload& p);
  int32_t getNumberOfSwapChains(const GetNumberOfSwapChainsPayload& p);
  int32_t getRasterStatus(const GetRasterStatusPayload9& p);
  int32_t setDialogBoxMode(const SetDialogBoxModePayload& p);
  int32_t setGammaRamp(const SetGammaRampPayload9& p);
  int32_t getGammaRamp(const GetGammaRampPayload9& p);
  int32_t drawIndexedPrimitive(const DrawIndexedPrimitivePayload9& p);

  // device9_resources_replay.cpp: surfaces, streams and indices.
  int32_t stretchRect(const StretchRectPayload& p);
  int32_t updateSurface(const UpdateSurfacePayload& p);
  int32_t createRenderTarget(const CreateRenderTargetPayload9& p);
  int32_t createDepthStencilSurface(const CreateDepthStencilSurfacePayload9& p);
  int32_t createOffscreenPlainSurface(const CreateOffscreenPlainSurfacePayload& p);
  int32_t getBackBuffer(const GetBackBufferPayload9& p);
  int32_t getFrontBufferData(const GetFrontBufferDataPayload& p);
  int32_t setRenderTarget(const SetRenderTargetPayload9& p);
  int32_t getRenderTarget(const GetRenderTargetPayload9& p);
  int32_t setDepthStencilSurface(const SetDepthStencilSurfacePayload& p);
  int32_t getRenderTargetData(const GetRenderTargetDataPayload& p);
  int32_t setStreamSource(const SetStreamSourcePayload9& p);
  int32_t getStreamSource(const GetStreamSourcePayload& p);
  int32_t setStreamSourceFreq(const SetStreamSourceFreqPayload& p);
  int32_t getStreamSourceFreq(const GetStreamSourceFreqPayload& p);
  int32_t setIndices(const SetIndicesPayload9& p);
  int32_t getIndices(const GetIndicesPayload& p);

  // device9_state_replay.cpp: scissor, vertex processing, patches and sampler states.
  int32_t setScissorRect(const SetScissorRectPayload& p);
  int32_t getScissorRect(const GetScissorRectPayload& p);
  int32_t setSoftwareVertexProcessing(const SetSoftwareVertexProcessingPayload& p);
  int32_t getSoftwareVertexProcessing(const GetSoftwareVertexProcessingPayload& p);
  int32_t setNPatchMode(const SetNPatchModePayload& p);
  int32_t getNPatchMode(const GetNPatchModePayload& p);
  int32_t getSamplerState(const GetSamplerStatePayload& p);
  int32_t setSamplerState(const SetSamplerStatePayload& p);

  // device9_shaders_replay.cpp: shaders, declarations, constants, FVF and state blocks.
  int32_t createVertexShader(const CreateVertexShaderPayload9& p);
  int32_t setVertexShader(const SetVertexShaderPayload9& p);
  int32_t getVertexShader(const GetVertexShaderPayload& p);
  int32_t createPixelShader(const CreatePixelShaderPayload& p);
  int32_t setPixelShader(const SetPixelShaderPayload9& p);
  int32_t getPixelShader(const GetPixelShaderPayload& p);
  int32_t createVertexDeclaration(const CreateVertexDeclarationPayload& p);
  int32_t setVertexDeclaration(const SetVertexDeclarationPayload& p);
  int32_t getVertexDeclaration(const GetVertexDeclarationPayload& p);
  int32_t setFVF(const SetFVFPayload& p);
  int32_t getFVF(const GetFVFPayload& p);
  int32_t setVertexShaderConstantF(const SetVertexShaderConstantFPayload& p);
  int32_t setVertexShaderConstantB(const SetVertexShaderConstantBPayload& p);
  int32_t setVertexShaderConstantI(const SetVertexShaderConstantIPayload& p);
  int32_t setPixelShaderConstantF(const SetPixelShaderConstantFPayload& p);
  int32_t setPixelShaderConstantB(const SetPixelShaderConstantBPayload& p);
  int32_t setPixelShaderConstantI(const SetPixelShaderConstantIPayload& p);
  template <uint16_t C>
  int32_t getShaderConstants(const GetShaderConstantPayload9<C>& p);
  int32_t beginStateBlock(const BeginStateBlockPayload& p);
  int32_t endStateBlock(const EndStateBlockPayload& p);
  int32_t createStateBlock(const CreateStateBlockPayload& p);
  // Registers the replay object of a state-block creation (see the definition for a failed one).
  int32_t adoptStateBlock(HRESULT hr, IDirect3DStateBlock9* block);
  // Moves a binding from the old object to the new one.
  template <class Replay>
  void rebind(Replay** bound, Replay* object);
  void releaseBindings();

  VertexShader9Replay* boundVertexShader_ = nullptr;
  VertexDeclaration9Replay* boundDeclaration_ = nullptr;
  PixelShader9Replay* boundPixelShader_ = nullptr;
};
