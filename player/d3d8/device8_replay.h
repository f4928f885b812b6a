// The replay object of a recorded IDirect3DDevice8: the calls that both devices replay alike
// (replay/device_replay.h) and those that only Direct3D 8 has in this form; it turns recorded
// shader and state-block handles into its own real ones (through handle tables fed exactly as
// the capture library fed its own).
#pragma once
#include <d3d8.h>
#include "buffer8_replay.h"
#include "handle_table.h"
#include "object_table.h"
#include "records/device8_payloads.h"
#include "replay/device_replay.h"
#include "replay8_api.h"
#include "surface8_replay.h"
#include "texture8_replay.h"

class Direct3D8Replay;
extern template class DeviceReplay<Replay8Api>;

class Device8Replay final : public DeviceReplay<Replay8Api> {
 public:
  Device8Replay(IDirect3DDevice8* real, Direct3D8Replay* owner, ObjectTable* table, HWND window);

 private:
  int32_t handleApiCommand(uint16_t code, StreamFile** streams) override;

  // device8_replay.cpp: the device queries, gamma, indexed draws.
  int32_t resourceManagerDiscardBytes(const ResourceManagerDiscardBytesPayload& p);
  int32_t getDisplayMode(const GetDisplayModePayload8& p);
  int32_t getRasterStatus(const GetRasterStatusPayload8& p);
  int32_t setGammaRamp(const SetGammaRampPayload8& p);
  int32_t getGammaRamp(const GetGammaRampPayload8& p);
  int32_t drawIndexedPrimitive(const DrawIndexedPrimitivePayload8& p);

  // device8_resources_replay.cpp: surfaces, streams and indices.
  int32_t copyRects(const CopyRectsPayload& p);
  int32_t createRenderTarget(const CreateRenderTargetPayload8& p);
  int32_t createDepthStencilSurface(const CreateDepthStencilSurfacePayload8& p);
  int32_t createImageSurface(const CreateImageSurfacePayload& p);
  int32_t getBackBuffer(const GetBackBufferPayload8& p);
  int32_t getFrontBuffer(const GetFrontBufferPayload& p);
  int32_t setRenderTarget(const SetRenderTargetPayload8& p);
  int32_t getRenderTarget(const GetRenderTargetPayload8& p);
  int32_t setStreamSource(const SetStreamSourcePayload8& p);
  int32_t getStreamSource(const GetStreamSourcePayload& p);
  int32_t setIndices(const SetIndicesPayload8& p);
  int32_t getIndices(const GetIndicesPayload& p);
  int32_t processVertices(const ProcessVerticesPayload& p);

  // device8_shaders_replay.cpp: shaders, shader constants and state blocks.
  int32_t createVertexShader(const CreateVertexShaderPayload8& p);
  int32_t setVertexShader(const SetVertexShaderPayload8& p);
  int32_t getVertexShader(const GetVertexShaderPayload& p);
  int32_t deleteVertexShader(const DeleteVertexShaderPayload& p);
  int32_t setVertexShaderConstant(const SetVertexShaderConstantPayload& p);
  int32_t getVertexShaderConstant(const GetVertexShaderConstantPayload& p);
  int32_t getVertexShaderDeclaration(const GetVertexShaderDeclarationPayload& p);
  int32_t getVertexShaderFunction(const GetVertexShaderFunctionPayload& p);
  int32_t createPixelShader(const CreatePixelShaderPayload& p);
  int32_t setPixelShader(const SetPixelShaderPayload8& p);
  int32_t getPixelShader(const GetPixelShaderPayload& p);
  int32_t deletePixelShader(const DeletePixelShaderPayload& p);
  int32_t setPixelShaderConstant(const SetPixelShaderConstantPayload& p);
  int32_t getPixelShaderConstant(const GetPixelShaderConstantPayload& p);
  int32_t getPixelShaderFunction(const GetPixelShaderFunctionPayload& p);
  int32_t beginStateBlock(const BeginStateBlockPayload& p);
  int32_t endStateBlock(const EndStateBlockPayload& p);
  int32_t applyStateBlock(const ApplyStateBlockPayload& p);
  int32_t captureStateBlock(const CaptureStateBlockPayload& p);
  int32_t deleteStateBlock(const DeleteStateBlockPayload& p);
  int32_t createStateBlock(const CreateStateBlockPayload& p);
  // Takes an emulated token for a real one, as the capture library decided on its own.
  void registerStateBlock(DWORD realToken);

  HandleTable stateBlocks_{StateBlockHandleCount, StateBlockHandleBase};
  HandleTable shaders_{ShaderHandleCount, ShaderHandleShift, ShaderHandleMask};  // vertex and pixel alike
};
