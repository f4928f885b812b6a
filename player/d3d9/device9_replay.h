// The replay object of a recorded IDirect3DDevice9: reads each device record, turns recorded
// object ids into real interfaces, calls the real device, and makes the replay objects of what
// the device creates or first hands out. It holds one replay reference on each shader and
// declaration it has bound, so that a bound object stays registered.
#pragma once
#include <d3d9.h>
#include "object_table.h"
#include "records/device9_payloads.h"

class Direct3D9Replay;
class VertexShader9Replay;
class PixelShader9Replay;
class VertexDeclaration9Replay;

// Its count follows the recorded AddRef and Release (and successful QueryInterface calls, and
// the GetDevice calls of its objects); at 0 it leaves the object table. It never releases the
// real device itself: the recorded Release calls did.
class Device9Replay final : public ReplayObject {
 public:
  Device9Replay(IDirect3DDevice9* real, Direct3D9Replay* direct3D, ObjectTable* table, HWND window);
  void* getRealInterface() override { return realDevice_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3DDevice9* real() const { return realDevice_; }
  VertexShader9Replay* boundVertexShader() const { return boundVertexShader_; }
  VertexDeclaration9Replay* boundDeclaration() const { return boundDeclaration_; }
  PixelShader9Replay* boundPixelShader() const { return boundPixelShader_; }

 private:
  // The codes that only some handlers take; handleCommand serves the rest.
  int32_t handleRareCommand(uint16_t code, StreamFile** streams);

  // Recorded ids to real interfaces; false for an id that names no live object of that kind.
  bool surfaceOf(uint32_t id, IDirect3DSurface9** out) const;
  bool baseTextureOf(uint32_t id, IDirect3DBaseTexture9** out) const;
  bool vertexBufferOf(uint32_t id, IDirect3DVertexBuffer9** out) const;
  bool indexBufferOf(uint32_t id, IDirect3DIndexBuffer9** out) const;
  // The replay count, which the device's last Release needs to know.
  int32_t replayCount();

  // device9_replay.cpp: counting, the device queries, cursor, gamma, Reset and Present.
  int32_t queryInterface(const QueryInterfacePayload& p);
  int32_t addRef(const AddRefPayload& p);
  int32_t release(const ReleasePayload& p);
  int32_t testCooperativeLevel(const TestCooperativeLevelPayload& p);
  int32_t getAvailableTextureMem(const GetAvailableTextureMemPayload& p);
  int32_t evictManagedResources(const EvictManagedResourcesPayload& p);
  int32_t getDirect3D(const GetDirect3DPayload& p);
  int32_t getDeviceCaps(const GetDeviceCapsPayload& p);
  int32_t getDisplayMode(const GetDisplayModePayload9& p);
  int32_t getCreationParameters(const GetCreationParametersPayload& p);
  int32_t setCursorProperties(const SetCursorPropertiesPayload& p);
  int32_t setCursorPosition(const SetCursorPositionPayload& p);
  int32_t showCursor(const ShowCursorPayload& p);
  int32_t getSwapChain(const GetSwapChainPayload& p);
  int32_t getNumberOfSwapChains(const GetNumberOfSwapChainsPayload& p);
  int32_t reset(const ResetPayload9& p);
  int32_t present(const PresentPayload& p);
  int32_t getRasterStatus(const GetRasterStatusPayload9& p);
  int32_t setDialogBoxMode(const SetDialogBoxModePayload& p);
  int32_t setGammaRamp(const SetGammaRampPayload9& p);
  int32_t getGammaRamp(const GetGammaRampPayload9& p);
  int32_t validateDevice(const ValidateDevicePayload& p);

  // device9_resources_replay.cpp: creation, surfaces, textures, streams and indices.
  int32_t stretchRect(const StretchRectPayload& p);
  int32_t updateSurface(const UpdateSurfacePayload& p);
  int32_t updateTexture(const UpdateTexturePayload& p);
  int32_t createTexture(const CreateTexturePayload& p);
  int32_t createVolumeTexture(const CreateVolumeTexturePayload& p);
  int32_t createCubeTexture(const CreateCubeTexturePayload& p);
  int32_t createVertexBuffer(const CreateVertexBufferPayload& p);
  int32_t createIndexBuffer(const CreateIndexBufferPayload& p);
  int32_t createRenderTarget(const CreateRenderTargetPayload9& p);
  int32_t createDepthStencilSurface(const CreateDepthStencilSurfacePayload9& p);
  int32_t createOffscreenPlainSurface(const CreateOffscreenPlainSurfacePayload& p);
  int32_t getBackBuffer(const GetBackBufferPayload9& p);
  int32_t getFrontBufferData(const GetFrontBufferDataPayload& p);
  int32_t setRenderTarget(const SetRenderTargetPayload9& p);
  int32_t getRenderTarget(const GetRenderTargetPayload9& p);
  int32_t setDepthStencilSurface(const SetDepthStencilSurfacePayload& p);
  int32_t getRenderTargetData(const GetRenderTargetDataPayload& p);
  int32_t getDepthStencilSurface(const GetDepthStencilSurfacePayload& p);
  int32_t getTexture(const GetTexturePayload& p);
  int32_t setTexture(const SetTexturePayload& p);
  int32_t setStreamSource(const SetStreamSourcePayload9& p);
  int32_t getStreamSource(const GetStreamSourcePayload& p);
  int32_t setStreamSourceFreq(const SetStreamSourceFreqPayload& p);
  int32_t getStreamSourceFreq(const GetStreamSourceFreqPayload& p);
  int32_t setIndices(const SetIndicesPayload9& p);
  int32_t getIndices(const GetIndicesPayload& p);

  // device9_state_replay.cpp: transforms, viewport, material, lights, clipping, scissor,
  // render, texture-stage and sampler states, palettes.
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
  int32_t setScissorRect(const SetScissorRectPayload& p);
  int32_t getScissorRect(const GetScissorRectPayload& p);
  int32_t setSoftwareVertexProcessing(const SetSoftwareVertexProcessingPayload& p);
  int32_t getSoftwareVertexProcessing(const GetSoftwareVertexProcessingPayload& p);
  int32_t setNPatchMode(const SetNPatchModePayload& p);
  int32_t getNPatchMode(const GetNPatchModePayload& p);
  int32_t setRenderState(const SetRenderStatePayload& p);
  int32_t getRenderState(const GetRenderStatePayload& p);
  int32_t getTextureStageState(const GetTextureStageStatePayload& p);
  int32_t setTextureStageState(const SetTextureStageStatePayload& p);
  int32_t getSamplerState(const GetSamplerStatePayload& p);
  int32_t setSamplerState(const SetSamplerStatePayload& p);
  int32_t setPaletteEntries(const SetPaletteEntriesPayload& p);
  int32_t getPaletteEntries(const GetPaletteEntriesPayload& p);
  int32_t setCurrentTexturePalette(const SetCurrentTexturePalettePayload& p);
  int32_t getCurrentTexturePalette(const GetCurrentTexturePalettePayload& p);

  // device9_draw_replay.cpp: scenes, clears and draws.
  int32_t beginScene(const BeginScenePayload& p);
  int32_t endScene(const EndScenePayload& p);
  int32_t clear(const ClearPayload& p);
  int32_t drawPrimitive(const DrawPrimitivePayload& p);
  int32_t drawIndexedPrimitive(const DrawIndexedPrimitivePayload9& p);
  int32_t drawPrimitiveUP(const DrawPrimitiveUPPayload& p);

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
  // Moves a binding's replay reference from the old object to the new one.
  template <class Replay>
  void rebind(Replay** bound, Replay* object);
  void releaseBindings();

  IDirect3DDevice9* realDevice_;
  Direct3D9Replay* direct3D_;  // holds one replay reference for this device for the whole run
  VertexShader9Replay* boundVertexShader_ = nullptr;
  VertexDeclaration9Replay* boundDeclaration_ = nullptr;
  PixelShader9Replay* boundPixelShader_ = nullptr;
  HWND window_;                     // the player window: device window of Reset
};
