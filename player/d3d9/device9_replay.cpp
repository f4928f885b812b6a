#include "device9_replay.h"
#include <cstring>
#include "buffer9_replay.h"
#include "direct3d9_replay.h"
#include "replay9_api.h"
#include "replay/replay_dispatch.h"
#include "shader9_replay.h"
#include "surface9_replay.h"

Device9Replay::Device9Replay(IDirect3DDevice9* real, Direct3D9Replay* direct3D, ObjectTable* table, HWND window)
    : ReplayObject(table), realDevice_(real), direct3D_(direct3D), window_(window) {}

// Every code that the capture library writes for a Direct3D 9 device and that its record lets
// the player reproduce. The rest end playback: the calls whose records lack what the call
// needs (59 CreateAdditionalSwapChain, 74 ColorFill, 167 DrawIndexedPrimitiveUP, 169 and 170
// ProcessVertices without its declaration, 171 to 173 patches) and every Direct3D 8 code.
int32_t Device9Replay::handleCommand(uint16_t code, StreamFile** streams) {
  using D = Device9Replay;
  switch (code) {
    case CmdQueryInterface: return ReplayRecord(this, &D::queryInterface, code, streams);
    case CmdAddRef: return ReplayRecord(this, &D::addRef, code, streams);
    case CmdRelease: return ReplayRecord(this, &D::release, code, streams);
    case CmdPresent: return ReplayRecord(this, &D::present, code, streams);
    case CmdBeginScene: return ReplayRecord(this, &D::beginScene, code, streams);
    case CmdEndScene: return ReplayRecord(this, &D::endScene, code, streams);
    case CmdClear: return ReplayRecord(this, &D::clear, code, streams);
    case CmdSetTransform:
    case CmdSetTransformWorldMatrix: return ReplayRecord(this, &D::setTransform, code, streams);
    case CmdSetViewport: return ReplayRecord(this, &D::setViewport, code, streams);
    case CmdSetMaterial: return ReplayRecord(this, &D::setMaterial, code, streams);
    case CmdSetLight: return ReplayRecord(this, &D::setLight, code, streams);
    case CmdLightEnable: return ReplayRecord(this, &D::lightEnable, code, streams);
    case CmdSetRenderState: return ReplayRecord(this, &D::setRenderState, code, streams);
    case CmdSetTexture: return ReplayRecord(this, &D::setTexture, code, streams);
    case CmdSetTextureStageState: return ReplayRecord(this, &D::setTextureStageState, code, streams);
    case CmdSetSamplerState: return ReplayRecord(this, &D::setSamplerState, code, streams);
    case CmdDrawPrimitive8:
    case CmdDrawPrimitive16:
    case CmdDrawPrimitive32: return ReplayRecord(this, &D::drawPrimitive, code, streams);
    case CmdDrawIndexedPrimitive8:
    case CmdDrawIndexedPrimitive16:
    case CmdDrawIndexedPrimitive32: return ReplayRecord(this, &D::drawIndexedPrimitive, code, streams);
    case CmdDrawPrimitiveUP: return ReplayRecord(this, &D::drawPrimitiveUP, code, streams);
    case CmdSetVertexShader: return ReplayRecord(this, &D::setVertexShader, code, streams);
    case CmdSetPixelShader: return ReplayRecord(this, &D::setPixelShader, code, streams);
    case CmdSetVertexDeclaration: return ReplayRecord(this, &D::setVertexDeclaration, code, streams);
    case CmdSetFVF: return ReplayRecord(this, &D::setFVF, code, streams);
    case CmdSetVertexShaderConstantF: return ReplayRecord(this, &D::setVertexShaderConstantF, code, streams);
    case CmdSetVertexShaderConstantB: return ReplayRecord(this, &D::setVertexShaderConstantB, code, streams);
    case CmdSetVertexShaderConstantI: return ReplayRecord(this, &D::setVertexShaderConstantI, code, streams);
    case CmdSetPixelShaderConstantF: return ReplayRecord(this, &D::setPixelShaderConstantF, code, streams);
    case CmdSetPixelShaderConstantB: return ReplayRecord(this, &D::setPixelShaderConstantB, code, streams);
    case CmdSetPixelShaderConstantI: return ReplayRecord(this, &D::setPixelShaderConstantI, code, streams);
    case CmdSetStreamSource8:
    case CmdSetStreamSource16:
    case CmdSetStreamSource32: return ReplayRecord(this, &D::setStreamSource, code, streams);
    case CmdSetIndices8:
    case CmdSetIndices16:
    case CmdSetIndices32: return ReplayRecord(this, &D::setIndices, code, streams);
    default: return handleRareCommand(code, streams);
  }
}

int32_t Device9Replay::handleRareCommand(uint16_t code, StreamFile** streams) {
  using D = Device9Replay;
  switch (code) {
    case CmdTestCooperativeLevel: return ReplayRecord(this, &D::testCooperativeLevel, code, streams);
    case CmdGetAvailableTextureMem: return ReplayRecord(this, &D::getAvailableTextureMem, code, streams);
    case CmdEvictManagedResources: return ReplayRecord(this, &D::evictManagedResources, code, streams);
    case CmdGetDirect3D: return ReplayRecord(this, &D::getDirect3D, code, streams);
    case CmdGetDeviceCaps: return ReplayRecord(this, &D::getDeviceCaps, code, streams);
    case CmdGetDisplayMode: return ReplayRecord(this, &D::getDisplayMode, code, streams);
    case CmdGetCreationParameters: return ReplayRecord(this, &D::getCreationParameters, code, streams);
    case CmdSetCursorProperties: return ReplayRecord(this, &D::setCursorProperties, code, streams);
    case CmdSetCursorPosition: return ReplayRecord(this, &D::setCursorPosition, code, streams);
    case CmdShowCursor: return ReplayRecord(this, &D::showCursor, code, streams);
    case CmdGetSwapChain: return ReplayRecord(this, &D::getSwapChain, code, streams);
    case CmdGetNumberOfSwapChains: return ReplayRecord(this, &D::getNumberOfSwapChains, code, streams);
    case CmdReset: return ReplayRecord(this, &D::reset, code, streams);
    case CmdGetRasterStatus: return ReplayRecord(this, &D::getRasterStatus, code, streams);
    case CmdSetDialogBoxMode: return ReplayRecord(this, &D::setDialogBoxMode, code, streams);
    case CmdSetGammaRamp: return ReplayRecord(this, &D::setGammaRamp, code, streams);
    case CmdGetGammaRamp: return ReplayRecord(this, &D::getGammaRamp, code, streams);
    case CmdStretchRect: return ReplayRecord(this, &D::stretchRect, code, streams);
    case CmdUpdateSurface: return ReplayRecord(this, &D::updateSurface, code, streams);
    case CmdUpdateTexture: return ReplayRecord(this, &D::updateTexture, code, streams);
    case CmdCreateTexture: return ReplayRecord(this, &D::createTexture, code, streams);
    case CmdCreateVolumeTexture: return ReplayRecord(this, &D::createVolumeTexture, code, streams);
    case CmdCreateCubeTexture: return ReplayRecord(this, &D::createCubeTexture, code, streams);
    case CmdCreateVertexBuffer: return ReplayRecord(this, &D::createVertexBuffer, code, streams);
    case CmdCreateIndexBuffer: return ReplayRecord(this, &D::createIndexBuffer, code, streams);
    case CmdCreateRenderTarget: return ReplayRecord(this, &D::createRenderTarget, code, streams);
    case CmdCreateDepthStencilSurface: return ReplayRecord(this, &D::createDepthStencilSurface, code, streams);
    case CmdCreateOffscreenPlainSurface: return ReplayRecord(this, &D::createOffscreenPlainSurface, code, streams);
    case CmdGetBackBuffer: return ReplayRecord(this, &D::getBackBuffer, code, streams);
    case CmdGetFrontBufferData: return ReplayRecord(this, &D::getFrontBufferData, code, streams);
    case CmdSetRenderTarget: return ReplayRecord(this, &D::setRenderTarget, code, streams);
    case CmdGetRenderTarget: return ReplayRecord(this, &D::getRenderTarget, code, streams);
    case CmdSetDepthStencilSurface: return ReplayRecord(this, &D::setDepthStencilSurface, code, streams);
    case CmdGetRenderTargetData: return ReplayRecord(this, &D::getRenderTargetData, code, streams);
    case CmdGetDepthStencilSurface: return ReplayRecord(this, &D::getDepthStencilSurface, code, streams);
    case CmdGetTransform: return ReplayRecord(this, &D::getTransform, code, streams);
    case CmdMultiplyTransform: return ReplayRecord(this, &D::multiplyTransform, code, streams);
    case CmdGetViewport: return ReplayRecord(this, &D::getViewport, code, streams);
    case CmdGetMaterial: return ReplayRecord(this, &D::getMaterial, code, streams);
    case CmdGetLight: return ReplayRecord(this, &D::getLight, code, streams);
    case CmdGetLightEnable: return ReplayRecord(this, &D::getLightEnable, code, streams);
    case CmdSetClipPlane: return ReplayRecord(this, &D::setClipPlane, code, streams);
    case CmdGetClipPlane: return ReplayRecord(this, &D::getClipPlane, code, streams);
    case CmdSetClipStatus: return ReplayRecord(this, &D::setClipStatus, code, streams);
    case CmdGetClipStatus: return ReplayRecord(this, &D::getClipStatus, code, streams);
    case CmdSetScissorRect: return ReplayRecord(this, &D::setScissorRect, code, streams);
    case CmdGetScissorRect: return ReplayRecord(this, &D::getScissorRect, code, streams);
    case CmdSetSoftwareVertexProcessing: return ReplayRecord(this, &D::setSoftwareVertexProcessing, code, streams);
    case CmdGetSoftwareVertexProcessing: return ReplayRecord(this, &D::getSoftwareVertexProcessing, code, streams);
    case CmdSetNPatchMode: return ReplayRecord(this, &D::setNPatchMode, code, streams);
    case CmdGetNPatchMode: return ReplayRecord(this, &D::getNPatchMode, code, streams);
    case CmdBeginStateBlock: return ReplayRecord(this, &D::beginStateBlock, code, streams);
    case CmdEndStateBlock: return ReplayRecord(this, &D::endStateBlock, code, streams);
    case CmdCreateStateBlock: return ReplayRecord(this, &D::createStateBlock, code, streams);
    case CmdValidateDevice: return ReplayRecord(this, &D::validateDevice, code, streams);
    case CmdGetRenderState: return ReplayRecord(this, &D::getRenderState, code, streams);
    case CmdGetTexture: return ReplayRecord(this, &D::getTexture, code, streams);
    case CmdGetTextureStageState: return ReplayRecord(this, &D::getTextureStageState, code, streams);
    case CmdGetSamplerState: return ReplayRecord(this, &D::getSamplerState, code, streams);
    case CmdSetPaletteEntries: return ReplayRecord(this, &D::setPaletteEntries, code, streams);
    case CmdGetPaletteEntries: return ReplayRecord(this, &D::getPaletteEntries, code, streams);
    case CmdSetCurrentTexturePalette: return ReplayRecord(this, &D::setCurrentTexturePalette, code, streams);
    case CmdGetCurrentTexturePalette: return ReplayRecord(this, &D::getCurrentTexturePalette, code, streams);
    case CmdCreateVertexShader8:
    case CmdCreateVertexShader16:
    case CmdCreateVertexShader32: return ReplayRecord(this, &D::createVertexShader, code, streams);
    case CmdGetVertexShader: return ReplayRecord(this, &D::getVertexShader, code, streams);
    case CmdGetVertexShaderConstantF:
      return ReplayRecord(this, &D::getShaderConstants<CmdGetVertexShaderConstantF>, code, streams);
    case CmdGetVertexShaderConstantB:
      return ReplayRecord(this, &D::getShaderConstants<CmdGetVertexShaderConstantB>, code, streams);
    case CmdGetVertexShaderConstantI:
      return ReplayRecord(this, &D::getShaderConstants<CmdGetVertexShaderConstantI>, code, streams);
    case CmdCreateVertexDeclaration: return ReplayRecord(this, &D::createVertexDeclaration, code, streams);
    case CmdGetVertexDeclaration: return ReplayRecord(this, &D::getVertexDeclaration, code, streams);
    case CmdGetFVF: return ReplayRecord(this, &D::getFVF, code, streams);
    case CmdGetStreamSource: return ReplayRecord(this, &D::getStreamSource, code, streams);
    case CmdSetStreamSourceFreq: return ReplayRecord(this, &D::setStreamSourceFreq, code, streams);
    case CmdGetStreamSourceFreq: return ReplayRecord(this, &D::getStreamSourceFreq, code, streams);
    case CmdGetIndices: return ReplayRecord(this, &D::getIndices, code, streams);
    case CmdCreatePixelShader8:
    case CmdCreatePixelShader16:
    case CmdCreatePixelShader32: return ReplayRecord(this, &D::createPixelShader, code, streams);
    case CmdGetPixelShader: return ReplayRecord(this, &D::getPixelShader, code, streams);
    case CmdGetPixelShaderConstantF:
      return ReplayRecord(this, &D::getShaderConstants<CmdGetPixelShaderConstantF>, code, streams);
    case CmdGetPixelShaderConstantB:
      return ReplayRecord(this, &D::getShaderConstants<CmdGetPixelShaderConstantB>, code, streams);
    case CmdGetPixelShaderConstantI:
      return ReplayRecord(this, &D::getShaderConstants<CmdGetPixelShaderConstantI>, code, streams);
    default: return E_FAIL;
  }
}

bool Device9Replay::surfaceOf(uint32_t id, IDirect3DSurface9** out) const {
  return FindRealInterface(*table(), id, &Surface9Replay::surface, out);
}

bool Device9Replay::baseTextureOf(uint32_t id, IDirect3DBaseTexture9** out) const {
  return FindRealInterface(*table(), id, &BaseTexture9Replay::baseTexture, out);
}

bool Device9Replay::vertexBufferOf(uint32_t id, IDirect3DVertexBuffer9** out) const {
  return FindRealInterface(*table(), id, &VertexBuffer9Replay::buffer, out);
}

bool Device9Replay::indexBufferOf(uint32_t id, IDirect3DIndexBuffer9** out) const {
  return FindRealInterface(*table(), id, &IndexBuffer9Replay::buffer, out);
}

// The base class keeps its count to itself; a reference taken and given back tells it.
int32_t Device9Replay::replayCount() {
  const int32_t count = AddRef() - 1;
  Release();
  return count;
}

// ---- counting ----

int32_t Device9Replay::queryInterface(const QueryInterfacePayload& p) {
  if (ReplayQueryInterface(realDevice_, p, Device9Interfaces)) AddRef();
  return 0;
}

int32_t Device9Replay::addRef(const AddRefPayload&) {
  realDevice_->AddRef();
  AddRef();
  return 0;
}

// The last one first gives back the bindings' references, then destroys this object; nothing
// of it is touched afterwards.
int32_t Device9Replay::release(const ReleasePayload&) {
  if (replayCount() == 1) releaseBindings();
  realDevice_->Release();
  Release();
  return 0;
}

// ---- queries: their results are not examined ----

int32_t Device9Replay::testCooperativeLevel(const TestCooperativeLevelPayload&) {
  return realDevice_->TestCooperativeLevel();
}

int32_t Device9Replay::getAvailableTextureMem(const GetAvailableTextureMemPayload&) {
  realDevice_->GetAvailableTextureMem();
  return 0;
}

int32_t Device9Replay::evictManagedResources(const EvictManagedResourcesPayload&) {
  return realDevice_->EvictManagedResources();
}

// The real device added a reference to the top object; the recorded game gives it back
// through a recorded Release on that object.
int32_t Device9Replay::getDirect3D(const GetDirect3DPayload&) {
  IDirect3D9* direct3D = nullptr;
  if (SUCCEEDED(realDevice_->GetDirect3D(&direct3D)) && direct3D) direct3D_->AddRef();
  return 0;
}

int32_t Device9Replay::getDeviceCaps(const GetDeviceCapsPayload&) {
  D3DCAPS9 caps;
  realDevice_->GetDeviceCaps(&caps);
  return 0;
}

int32_t Device9Replay::getDisplayMode(const GetDisplayModePayload9& p) {
  D3DDISPLAYMODE mode;
  realDevice_->GetDisplayMode(p.SwapChain, &mode);
  return 0;
}

int32_t Device9Replay::getCreationParameters(const GetCreationParametersPayload&) {
  D3DDEVICE_CREATION_PARAMETERS parameters;
  realDevice_->GetCreationParameters(&parameters);
  return 0;
}

// The capture library handed the game the real swap chain, whose release went unrecorded, and
// did not record which one: nothing to ask for.
int32_t Device9Replay::getSwapChain(const GetSwapChainPayload&) { return 0; }

int32_t Device9Replay::getNumberOfSwapChains(const GetNumberOfSwapChainsPayload&) {
  realDevice_->GetNumberOfSwapChains();
  return 0;
}

int32_t Device9Replay::getRasterStatus(const GetRasterStatusPayload9& p) {
  D3DRASTER_STATUS status;
  realDevice_->GetRasterStatus(p.SwapChain, &status);
  return 0;
}

int32_t Device9Replay::getGammaRamp(const GetGammaRampPayload9& p) {
  D3DGAMMARAMP ramp;
  realDevice_->GetGammaRamp(p.SwapChain, &ramp);
  return 0;
}

int32_t Device9Replay::validateDevice(const ValidateDevicePayload&) {
  DWORD passes = 0;
  realDevice_->ValidateDevice(&passes);
  return 0;
}

// ---- cursor, dialogs, gamma, Reset and Present ----

int32_t Device9Replay::setCursorProperties(const SetCursorPropertiesPayload& p) {
  IDirect3DSurface9* bitmap = nullptr;
  if (!surfaceOf(p.CursorBitmap, &bitmap)) return E_FAIL;
  realDevice_->SetCursorProperties(p.XHotSpot, p.YHotSpot, bitmap);
  return 0;
}

int32_t Device9Replay::setCursorPosition(const SetCursorPositionPayload& p) {
  realDevice_->SetCursorPosition(p.X, p.Y, p.Flags);
  return 0;
}

int32_t Device9Replay::showCursor(const ShowCursorPayload& p) {
  realDevice_->ShowCursor(p.bShow);
  return 0;
}

// It fails unless the back buffer is lockable, which the playback machine may see differently.
int32_t Device9Replay::setDialogBoxMode(const SetDialogBoxModePayload& p) {
  realDevice_->SetDialogBoxMode(p.bEnableDialogs);
  return 0;
}

int32_t Device9Replay::setGammaRamp(const SetGammaRampPayload9& p) {
  realDevice_->SetGammaRamp(p.SwapChain, p.Flags, static_cast<const D3DGAMMARAMP*>(p.Ramp));
  return 0;
}

static_assert(sizeof(D3DPRESENT_PARAMETERS) == PresentParametersBytes9, "recorded present parameters");
static_assert(offsetof(D3DPRESENT_PARAMETERS, hDeviceWindow) == DeviceWindowOffset9, "recorded window");

// The recorded window handle means nothing here: the device keeps rendering into the player window.
int32_t Device9Replay::reset(const ResetPayload9& p) {
  D3DPRESENT_PARAMETERS parameters;
  std::memcpy(&parameters, p.PresentationParameters, sizeof parameters);
  parameters.hDeviceWindow = window_;
  return realDevice_->Reset(&parameters);
}

// A presented frame gives the message loop its turn.
int32_t Device9Replay::present(const PresentPayload&) {
  HRESULT hr = realDevice_->Present(nullptr, nullptr, nullptr, nullptr);
  return SUCCEEDED(hr) ? 1 : hr;
}
