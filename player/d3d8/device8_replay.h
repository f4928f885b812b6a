// The replay object of a recorded IDirect3DDevice8: reads each device record, turns recorded
// object ids into real interfaces and recorded shader and state-block handles into its own real
// ones (through handle tables fed exactly as the capture library fed its own), and calls the
// real device.
#pragma once
#include <d3d8.h>
#include "handle_table.h"
#include "object_table.h"
#include "records/device8_payloads.h"

class Direct3D8Replay;

// Its count follows the recorded AddRef and Release (and successful QueryInterface calls); at
// 0 it leaves the object table. It never releases the real device itself: the recorded Release
// calls did.
class Device8Replay final : public ReplayObject {
 public:
  Device8Replay(IDirect3DDevice8* real, Direct3D8Replay* owner, ObjectTable* table, HWND window);
  void* getRealInterface() override { return real_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3DDevice8* real() const { return real_; }

 private:
  // Recorded ids to real interfaces; false for an id that names no live object of that kind.
  bool surfaceOf(uint32_t id, IDirect3DSurface8** out) const;
  bool baseTextureOf(uint32_t id, IDirect3DBaseTexture8** out) const;
  bool vertexBufferOf(uint32_t id, IDirect3DVertexBuffer8** out) const;
  bool indexBufferOf(uint32_t id, IDirect3DIndexBuffer8** out) const;

  // device8_replay.cpp: counting, the device queries, Reset and Present.
  int32_t queryInterface(const QueryInterfacePayload& p);
  int32_t addRef(const AddRefPayload& p);
  int32_t release(const ReleasePayload& p);
  int32_t testCooperativeLevel(const TestCooperativeLevelPayload& p);
  int32_t getAvailableTextureMem(const GetAvailableTextureMemPayload& p);
  int32_t resourceManagerDiscardBytes(const ResourceManagerDiscardBytesPayload& p);
  int32_t getDirect3D(const GetDirect3DPayload& p);
  int32_t getDeviceCaps(const GetDeviceCapsPayload& p);
  int32_t getDisplayMode(const GetDisplayModePayload8& p);
  int32_t getCreationParameters(const GetCreationParametersPayload& p);
  int32_t setCursorProperties(const SetCursorPropertiesPayload& p);
  int32_t setCursorPosition(const SetCursorPositionPayload& p);
  int32_t showCursor(const ShowCursorPayload& p);
  int32_t reset(const ResetPayload8& p);
  int32_t present(const PresentPayload& p);
  int32_t getRasterStatus(const GetRasterStatusPayload8& p);
  int32_t setGammaRamp(const SetGammaRampPayload8& p);
  int32_t getGammaRamp(const GetGammaRampPayload8& p);
  int32_t validateDevice(const ValidateDevicePayload& p);

  // device8_resources_replay.cpp: creation, surfaces, textures, streams and indices.
  int32_t copyRects(const CopyRectsPayload& p);
  int32_t updateTexture(const UpdateTexturePayload& p);
  int32_t createTexture(const CreateTexturePayload& p);
  int32_t createVolumeTexture(const CreateVolumeTexturePayload& p);
  int32_t createCubeTexture(const CreateCubeTexturePayload& p);
  int32_t createVertexBuffer(const CreateVertexBufferPayload& p);
  int32_t createIndexBuffer(const CreateIndexBufferPayload& p);
  int32_t createRenderTarget(const CreateRenderTargetPayload8& p);
  int32_t createDepthStencilSurface(const CreateDepthStencilSurfacePayload8& p);
  int32_t createImageSurface(const CreateImageSurfacePayload& p);
  int32_t getBackBuffer(const GetBackBufferPayload8& p);
  int32_t getFrontBuffer(const GetFrontBufferPayload& p);
  int32_t setRenderTarget(const SetRenderTargetPayload8& p);
  int32_t getRenderTarget(const GetRenderTargetPayload8& p);
  int32_t getDepthStencilSurface(const GetDepthStencilSurfacePayload& p);
  int32_t getTexture(const GetTexturePayload& p);
  int32_t setTexture(const SetTexturePayload& p);
  int32_t setStreamSource(const SetStreamSourcePayload8& p);
  int32_t getStreamSource(const GetStreamSourcePayload& p);
  int32_t setIndices(const SetIndicesPayload8& p);
  int32_t getIndices(const GetIndicesPayload& p);
  int32_t processVertices(const ProcessVerticesPayload& p);

  // device8_state_replay.cpp: transforms, viewport, material, lights, clipping, render and
  // texture-stage states, palettes.
  int32_t setTransform(const SetTransformPayload& p);
  int32_t getTransform(const GetTransformPayload& p);
  int32_t multiplyTransform(const MultiplyTransformPayload& p);
  int32_t setViewport(const SetViewportPayload& p);
  int32_t getViewport(const GetViewportPayload& p);
  int32_t setMaterial(const SetMaterialPayload& p);
  int32_t getMaterial(const GetMaterialPayload& p);
  int32_t setLight(const SetLightPayload& p);
  int32_t getLight(const GetLightPayload& p);
  int32_t lightEnable(const LightEnablePayload& p);
  int32_t getLightEnable(const GetLightEnablePayload& p);
  int32_t setClipPlane(const SetClipPlanePayload& p);
  int32_t getClipPlane(const GetClipPlanePayload& p);
  int32_t setClipStatus(const SetClipStatusPayload& p);
  int32_t getClipStatus(const GetClipStatusPayload& p);
  int32_t setRenderState(const SetRenderStatePayload& p);
  int32_t getRenderState(const GetRenderStatePayload& p);
  int32_t getTextureStageState(const GetTextureStageStatePayload& p);
  int32_t setTextureStageState(const SetTextureStageStatePayload& p);
  int32_t setPaletteEntries(const SetPaletteEntriesPayload& p);
  int32_t getPaletteEntries(const GetPaletteEntriesPayload& p);
  int32_t setCurrentTexturePalette(const SetCurrentTexturePalettePayload& p);
  int32_t getCurrentTexturePalette(const GetCurrentTexturePalettePayload& p);

  // device8_draw_replay.cpp: scenes, clears and draws.
  int32_t beginScene(const BeginScenePayload& p);
  int32_t endScene(const EndScenePayload& p);
  int32_t clear(const ClearPayload& p);
  int32_t drawPrimitive(const DrawPrimitivePayload& p);
  int32_t drawIndexedPrimitive(const DrawIndexedPrimitivePayload8& p);
  int32_t drawPrimitiveUP(const DrawPrimitiveUPPayload& p);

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

  IDirect3DDevice8* real_;
  HandleTable stateBlocks_{StateBlockHandleCount, StateBlockHandleBase};
  HandleTable shaders_{ShaderHandleCount, ShaderHandleShift, ShaderHandleMask};  // vertex and pixel alike
  Direct3D8Replay* owner_;  // holds one replay reference for this device for the whole run
  HWND window_;             // the player window: device window of Reset
};
