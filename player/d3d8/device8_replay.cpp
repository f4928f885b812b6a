#include "device8_replay.h"
#include <cstring>
#include "buffer8_replay.h"
#include "direct3d8_replay.h"
#include "replay8_api.h"
#include "replay/replay_dispatch.h"
#include "surface8_replay.h"

Device8Replay::Device8Replay(IDirect3DDevice8* real, Direct3D8Replay* owner, ObjectTable* table, HWND window)
    : ReplayObject(table), real_(real), owner_(owner), window_(window) {}

// Every code that the capture library writes for a Direct3D 8 device and that its record lets
// the player reproduce. The rest, among them the calls that the capture library itself marks as
// unimplemented (59, 70, 167, 171 to 173: their records lack what the call needs) and every
// Direct3D 9 code, end playback.
int32_t Device8Replay::handleCommand(uint16_t code, StreamFile** streams) {
  using D = Device8Replay;
  switch (code) {
    case CmdQueryInterface: return ReplayRecord(this, &D::queryInterface, code, streams);
    case CmdAddRef: return ReplayRecord(this, &D::addRef, code, streams);
    case CmdRelease: return ReplayRecord(this, &D::release, code, streams);
    case CmdTestCooperativeLevel: return ReplayRecord(this, &D::testCooperativeLevel, code, streams);
    case CmdGetAvailableTextureMem: return ReplayRecord(this, &D::getAvailableTextureMem, code, streams);
    case CmdResourceManagerDiscardBytes: return ReplayRecord(this, &D::resourceManagerDiscardBytes, code, streams);
    case CmdGetDirect3D: return ReplayRecord(this, &D::getDirect3D, code, streams);
    case CmdGetDeviceCaps: return ReplayRecord(this, &D::getDeviceCaps, code, streams);
    case CmdGetDisplayMode: return ReplayRecord(this, &D::getDisplayMode, code, streams);
    case CmdGetCreationParameters: return ReplayRecord(this, &D::getCreationParameters, code, streams);
    case CmdSetCursorProperties: return ReplayRecord(this, &D::setCursorProperties, code, streams);
    case CmdSetCursorPosition: return ReplayRecord(this, &D::setCursorPosition, code, streams);
    case CmdShowCursor: return ReplayRecord(this, &D::showCursor, code, streams);
    case CmdReset: return ReplayRecord(this, &D::reset, code, streams);
    case CmdPresent: return ReplayRecord(this, &D::present, code, streams);
    case CmdGetRasterStatus: return ReplayRecord(this, &D::getRasterStatus, code, streams);
    case CmdSetGammaRamp: return ReplayRecord(this, &D::setGammaRamp, code, streams);
    case CmdGetGammaRamp: return ReplayRecord(this, &D::getGammaRamp, code, streams);
    case CmdBeginScene: return ReplayRecord(this, &D::beginScene, code, streams);
    case CmdEndScene: return ReplayRecord(this, &D::endScene, code, streams);
    case CmdCopyRects: return ReplayRecord(this, &D::copyRects, code, streams);
    case CmdUpdateTexture: return ReplayRecord(this, &D::updateTexture, code, streams);
    case CmdCreateTexture: return ReplayRecord(this, &D::createTexture, code, streams);
    case CmdCreateVolumeTexture: return ReplayRecord(this, &D::createVolumeTexture, code, streams);
    case CmdCreateCubeTexture: return ReplayRecord(this, &D::createCubeTexture, code, streams);
    case CmdCreateVertexBuffer: return ReplayRecord(this, &D::createVertexBuffer, code, streams);
    case CmdCreateIndexBuffer: return ReplayRecord(this, &D::createIndexBuffer, code, streams);
    case CmdCreateRenderTarget: return ReplayRecord(this, &D::createRenderTarget, code, streams);
    case CmdCreateDepthStencilSurface: return ReplayRecord(this, &D::createDepthStencilSurface, code, streams);
    case CmdCreateImageSurface: return ReplayRecord(this, &D::createImageSurface, code, streams);
    case CmdGetBackBuffer: return ReplayRecord(this, &D::getBackBuffer, code, streams);
    case CmdGetFrontBuffer: return ReplayRecord(this, &D::getFrontBuffer, code, streams);
    case CmdSetRenderTarget: return ReplayRecord(this, &D::setRenderTarget, code, streams);
    case CmdGetRenderTarget: return ReplayRecord(this, &D::getRenderTarget, code, streams);
    case CmdGetDepthStencilSurface: return ReplayRecord(this, &D::getDepthStencilSurface, code, streams);
    case CmdClear: return ReplayRecord(this, &D::clear, code, streams);
    case CmdSetTransform:
    case CmdSetTransformWorldMatrix: return ReplayRecord(this, &D::setTransform, code, streams);
    case CmdGetTransform: return ReplayRecord(this, &D::getTransform, code, streams);
    case CmdMultiplyTransform: return ReplayRecord(this, &D::multiplyTransform, code, streams);
    case CmdSetViewport: return ReplayRecord(this, &D::setViewport, code, streams);
    case CmdGetViewport: return ReplayRecord(this, &D::getViewport, code, streams);
    case CmdSetMaterial: return ReplayRecord(this, &D::setMaterial, code, streams);
    case CmdGetMaterial: return ReplayRecord(this, &D::getMaterial, code, streams);
    case CmdSetLight: return ReplayRecord(this, &D::setLight, code, streams);
    case CmdGetLight: return ReplayRecord(this, &D::getLight, code, streams);
    case CmdLightEnable: return ReplayRecord(this, &D::lightEnable, code, streams);
    case CmdGetLightEnable: return ReplayRecord(this, &D::getLightEnable, code, streams);
    case CmdSetClipPlane: return ReplayRecord(this, &D::setClipPlane, code, streams);
    case CmdGetClipPlane: return ReplayRecord(this, &D::getClipPlane, code, streams);
    case CmdSetClipStatus: return ReplayRecord(this, &D::setClipStatus, code, streams);
    case CmdGetClipStatus: return ReplayRecord(this, &D::getClipStatus, code, streams);
    case CmdBeginStateBlock: return ReplayRecord(this, &D::beginStateBlock, code, streams);
    case CmdEndStateBlock: return ReplayRecord(this, &D::endStateBlock, code, streams);
    case CmdApplyStateBlock: return ReplayRecord(this, &D::applyStateBlock, code, streams);
    case CmdCaptureStateBlock: return ReplayRecord(this, &D::captureStateBlock, code, streams);
    case CmdDeleteStateBlock: return ReplayRecord(this, &D::deleteStateBlock, code, streams);
    case CmdCreateStateBlock: return ReplayRecord(this, &D::createStateBlock, code, streams);
    case CmdValidateDevice: return ReplayRecord(this, &D::validateDevice, code, streams);
    case CmdSetRenderState: return ReplayRecord(this, &D::setRenderState, code, streams);
    case CmdGetRenderState: return ReplayRecord(this, &D::getRenderState, code, streams);
    case CmdGetTexture: return ReplayRecord(this, &D::getTexture, code, streams);
    case CmdSetTexture: return ReplayRecord(this, &D::setTexture, code, streams);
    case CmdGetTextureStageState: return ReplayRecord(this, &D::getTextureStageState, code, streams);
    case CmdSetTextureStageState: return ReplayRecord(this, &D::setTextureStageState, code, streams);
    case CmdSetPaletteEntries: return ReplayRecord(this, &D::setPaletteEntries, code, streams);
    case CmdGetPaletteEntries: return ReplayRecord(this, &D::getPaletteEntries, code, streams);
    case CmdSetCurrentTexturePalette: return ReplayRecord(this, &D::setCurrentTexturePalette, code, streams);
    case CmdGetCurrentTexturePalette: return ReplayRecord(this, &D::getCurrentTexturePalette, code, streams);
    case CmdDrawPrimitive8:
    case CmdDrawPrimitive16:
    case CmdDrawPrimitive32: return ReplayRecord(this, &D::drawPrimitive, code, streams);
    case CmdDrawIndexedPrimitive8:
    case CmdDrawIndexedPrimitive16:
    case CmdDrawIndexedPrimitive32: return ReplayRecord(this, &D::drawIndexedPrimitive, code, streams);
    case CmdDrawPrimitiveUP: return ReplayRecord(this, &D::drawPrimitiveUP, code, streams);
    case CmdProcessVertices16:
    case CmdProcessVertices32: return ReplayRecord(this, &D::processVertices, code, streams);
    case CmdCreateVertexShader8:
    case CmdCreateVertexShader16:
    case CmdCreateVertexShader32: return ReplayRecord(this, &D::createVertexShader, code, streams);
    case CmdSetVertexShader: return ReplayRecord(this, &D::setVertexShader, code, streams);
    case CmdGetVertexShader: return ReplayRecord(this, &D::getVertexShader, code, streams);
    case CmdDeleteVertexShader: return ReplayRecord(this, &D::deleteVertexShader, code, streams);
    case CmdSetVertexShaderConstant8:
    case CmdSetVertexShaderConstant32: return ReplayRecord(this, &D::setVertexShaderConstant, code, streams);
    case CmdGetVertexShaderConstant: return ReplayRecord(this, &D::getVertexShaderConstant, code, streams);
    case CmdGetVertexShaderDeclaration: return ReplayRecord(this, &D::getVertexShaderDeclaration, code, streams);
    case CmdGetVertexShaderFunction: return ReplayRecord(this, &D::getVertexShaderFunction, code, streams);
    case CmdSetStreamSource8:
    case CmdSetStreamSource16:
    case CmdSetStreamSource32: return ReplayRecord(this, &D::setStreamSource, code, streams);
    case CmdGetStreamSource: return ReplayRecord(this, &D::getStreamSource, code, streams);
    case CmdSetIndices8:
    case CmdSetIndices16:
    case CmdSetIndices32: return ReplayRecord(this, &D::setIndices, code, streams);
    case CmdGetIndices: return ReplayRecord(this, &D::getIndices, code, streams);
    case CmdCreatePixelShader8:
    case CmdCreatePixelShader16:
    case CmdCreatePixelShader32: return ReplayRecord(this, &D::createPixelShader, code, streams);
    case CmdSetPixelShader: return ReplayRecord(this, &D::setPixelShader, code, streams);
    case CmdGetPixelShader: return ReplayRecord(this, &D::getPixelShader, code, streams);
    case CmdDeletePixelShader: return ReplayRecord(this, &D::deletePixelShader, code, streams);
    case CmdSetPixelShaderConstant8:
    case CmdSetPixelShaderConstant32: return ReplayRecord(this, &D::setPixelShaderConstant, code, streams);
    case CmdGetPixelShaderConstant: return ReplayRecord(this, &D::getPixelShaderConstant, code, streams);
    case CmdGetPixelShaderFunction: return ReplayRecord(this, &D::getPixelShaderFunction, code, streams);
    default: return E_FAIL;
  }
}

bool Device8Replay::surfaceOf(uint32_t id, IDirect3DSurface8** out) const {
  return FindRealInterface(*table(), id, &Surface8Replay::surface, out);
}

bool Device8Replay::baseTextureOf(uint32_t id, IDirect3DBaseTexture8** out) const {
  return FindRealInterface(*table(), id, &BaseTexture8Replay::baseTexture, out);
}

bool Device8Replay::vertexBufferOf(uint32_t id, IDirect3DVertexBuffer8** out) const {
  return FindRealInterface(*table(), id, &VertexBuffer8Replay::buffer, out);
}

bool Device8Replay::indexBufferOf(uint32_t id, IDirect3DIndexBuffer8** out) const {
  return FindRealInterface(*table(), id, &IndexBuffer8Replay::buffer, out);
}

// ---- counting ----

int32_t Device8Replay::queryInterface(const QueryInterfacePayload& p) {
  if (ReplayQueryInterface(real_, p, Device8Interfaces)) AddRef();
  return 0;
}

int32_t Device8Replay::addRef(const AddRefPayload&) {
  real_->AddRef();
  AddRef();
  return 0;
}

// The last one destroys this object; nothing of it is touched afterwards.
int32_t Device8Replay::release(const ReleasePayload&) {
  real_->Release();
  Release();
  return 0;
}

// ---- queries: their results are not examined ----

int32_t Device8Replay::testCooperativeLevel(const TestCooperativeLevelPayload&) { return real_->TestCooperativeLevel(); }

int32_t Device8Replay::getAvailableTextureMem(const GetAvailableTextureMemPayload&) {
  real_->GetAvailableTextureMem();
  return 0;
}

int32_t Device8Replay::resourceManagerDiscardBytes(const ResourceManagerDiscardBytesPayload& p) {
  return real_->ResourceManagerDiscardBytes(p.Bytes);
}

// The real device added a reference to the top object; the recorded game gives it back
// through a recorded Release on that object.
int32_t Device8Replay::getDirect3D(const GetDirect3DPayload&) {
  IDirect3D8* direct3D = nullptr;
  if (SUCCEEDED(real_->GetDirect3D(&direct3D)) && direct3D) owner_->AddRef();
  return 0;
}

int32_t Device8Replay::getDeviceCaps(const GetDeviceCapsPayload&) {
  D3DCAPS8 caps;
  real_->GetDeviceCaps(&caps);
  return 0;
}

int32_t Device8Replay::getDisplayMode(const GetDisplayModePayload8&) {
  D3DDISPLAYMODE mode;
  real_->GetDisplayMode(&mode);
  return 0;
}

int32_t Device8Replay::getCreationParameters(const GetCreationParametersPayload&) {
  D3DDEVICE_CREATION_PARAMETERS parameters;
  real_->GetCreationParameters(&parameters);
  return 0;
}

int32_t Device8Replay::getRasterStatus(const GetRasterStatusPayload8&) {
  D3DRASTER_STATUS status;
  real_->GetRasterStatus(&status);
  return 0;
}

int32_t Device8Replay::getGammaRamp(const GetGammaRampPayload8&) {
  D3DGAMMARAMP ramp;
  real_->GetGammaRamp(&ramp);
  return 0;
}

int32_t Device8Replay::validateDevice(const ValidateDevicePayload&) {
  DWORD passes = 0;
  real_->ValidateDevice(&passes);
  return 0;
}

// ---- cursor, gamma, Reset and Present ----

int32_t Device8Replay::setCursorProperties(const SetCursorPropertiesPayload& p) {
  IDirect3DSurface8* bitmap = nullptr;
  if (!surfaceOf(p.CursorBitmap, &bitmap)) return E_FAIL;
  real_->SetCursorProperties(p.XHotSpot, p.YHotSpot, bitmap);
  return 0;
}

int32_t Device8Replay::setCursorPosition(const SetCursorPositionPayload& p) {
  real_->SetCursorPosition(p.X, p.Y, p.Flags);
  return 0;
}

int32_t Device8Replay::showCursor(const ShowCursorPayload& p) {
  real_->ShowCursor(p.bShow);
  return 0;
}

int32_t Device8Replay::setGammaRamp(const SetGammaRampPayload8& p) {
  real_->SetGammaRamp(p.Flags, static_cast<const D3DGAMMARAMP*>(p.Ramp));
  return 0;
}

static_assert(sizeof(D3DPRESENT_PARAMETERS) == PresentParametersBytes8, "recorded present parameters");

// The recorded window handle means nothing here: the device keeps rendering into the player window.
int32_t Device8Replay::reset(const ResetPayload8& p) {
  D3DPRESENT_PARAMETERS parameters;
  std::memcpy(&parameters, p.PresentationParameters, sizeof parameters);
  parameters.hDeviceWindow = window_;
  return real_->Reset(&parameters);
}

// A presented frame gives the message loop its turn.
int32_t Device8Replay::present(const PresentPayload&) {
  HRESULT hr = real_->Present(nullptr, nullptr, nullptr, nullptr);
  return SUCCEEDED(hr) ? 1 : hr;
}
