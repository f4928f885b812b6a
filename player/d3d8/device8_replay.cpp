/*
 * Routes recorded command codes to the Device8Replay methods that reproduce them on the real
 * device, and implements the device queries and the gamma calls. Control enters at
 * handleApiCommand, whose switch gives ReplayRecord a method, the code and the streams; the method
 * then works from a filled payload. Queries still run on the real device, but their answers stay
 * in locals and the result is 0. Records have to be replayed in recorded order, since later ones
 * name surfaces, shaders and state blocks that earlier ones created.
 */
#include "device8_replay.h"
#include "direct3d8_replay.h"
#include "replay/replay_dispatch.h"

// The one instantiation that the extern template declaration in device8_replay.h relies on;
// without it the shared device calls would not link. That header only forward-declares
// Direct3D8Replay, so direct3d8_replay.h has to come first to complete the type.
template class DeviceReplay<Replay8Api>;

Device8Replay::Device8Replay(IDirect3DDevice8* real, Direct3D8Replay* owner, ObjectTable* table, HWND window)
    : DeviceReplay(real, owner, table, window) {}

// Every code that the capture library writes for a Direct3D 8 device, that its record lets the
// player reproduce and that the shared device calls do not take. The rest, among them the calls
// that the capture library itself marks as unimplemented (59, 70, 167, 171 to 173: their
// records lack what the call needs) and every Direct3D 9 code, end playback.
int32_t Device8Replay::handleApiCommand(uint16_t code, StreamFile** streams) {
  using D = Device8Replay;
  // The payload type follows from the handler's signature, so a new case needs only its code and a
  // method that takes the matching payload.
  switch (code) {
    case CmdResourceManagerDiscardBytes: return ReplayRecord(this, &D::resourceManagerDiscardBytes, code, streams);
    case CmdGetDisplayMode: return ReplayRecord(this, &D::getDisplayMode, code, streams);
    case CmdGetRasterStatus: return ReplayRecord(this, &D::getRasterStatus, code, streams);
    case CmdSetGammaRamp: return ReplayRecord(this, &D::setGammaRamp, code, streams);
    case CmdGetGammaRamp: return ReplayRecord(this, &D::getGammaRamp, code, streams);
    case CmdCopyRects: return ReplayRecord(this, &D::copyRects, code, streams);
    case CmdCreateRenderTarget: return ReplayRecord(this, &D::createRenderTarget, code, streams);
    case CmdCreateDepthStencilSurface: return ReplayRecord(this, &D::createDepthStencilSurface, code, streams);
    case CmdCreateImageSurface: return ReplayRecord(this, &D::createImageSurface, code, streams);
    case CmdGetBackBuffer: return ReplayRecord(this, &D::getBackBuffer, code, streams);
    case CmdGetFrontBuffer: return ReplayRecord(this, &D::getFrontBuffer, code, streams);
    case CmdSetRenderTarget: return ReplayRecord(this, &D::setRenderTarget, code, streams);
    case CmdGetRenderTarget: return ReplayRecord(this, &D::getRenderTarget, code, streams);
    case CmdBeginStateBlock: return ReplayRecord(this, &D::beginStateBlock, code, streams);
    case CmdEndStateBlock: return ReplayRecord(this, &D::endStateBlock, code, streams);
    case CmdApplyStateBlock: return ReplayRecord(this, &D::applyStateBlock, code, streams);
    case CmdCaptureStateBlock: return ReplayRecord(this, &D::captureStateBlock, code, streams);
    case CmdDeleteStateBlock: return ReplayRecord(this, &D::deleteStateBlock, code, streams);
    case CmdCreateStateBlock: return ReplayRecord(this, &D::createStateBlock, code, streams);
    // Three codes, one payload type and one handler: the method sees the same fields whichever
    // code was recorded. The code is still passed on, as it alone tells the records apart.
    case CmdDrawIndexedPrimitive8:
    case CmdDrawIndexedPrimitive16:
    case CmdDrawIndexedPrimitive32: return ReplayRecord(this, &D::drawIndexedPrimitive, code, streams);
    case CmdProcessVertices16:
    case CmdProcessVertices32: return ReplayRecord(this, &D::processVertices, code, streams);
    // Vertex and pixel shader creations take slots in the same shaders_ table, so their order
    // relative to each other counts too: dropping one record would shift the handles of both kinds
    // that follow.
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
    // Nothing has been read from the streams for such a code.
    default: return E_FAIL;
  }
}

// A count of 0 asks Direct3D to discard everything it can. Unlike the queries below, this call
// changes the device's memory use, so its result goes through Replayed.
int32_t Device8Replay::resourceManagerDiscardBytes(const ResourceManagerDiscardBytesPayload& p) {
  return Replayed(real_->ResourceManagerDiscardBytes(p.Bytes));
}

int32_t Device8Replay::getDisplayMode(const GetDisplayModePayload8&) {
  D3DDISPLAYMODE mode;
  // The result is ignored: the playback machine may run another display mode, and nothing later in
  // the replay depends on the answer.
  real_->GetDisplayMode(&mode);
  return 0;
}

// The scan line depends on the moment of the call, so the answer could not be expected to match
// the recorded one; only the call itself is repeated.
int32_t Device8Replay::getRasterStatus(const GetRasterStatusPayload8&) {
  D3DRASTER_STATUS status;
  real_->GetRasterStatus(&status);
  return 0;
}

int32_t Device8Replay::getGammaRamp(const GetGammaRampPayload8&) {
  D3DGAMMARAMP ramp;
  // GetGammaRamp returns void in Direct3D 8, so there is no result to pass on.
  real_->GetGammaRamp(&ramp);
  return 0;
}

int32_t Device8Replay::setGammaRamp(const SetGammaRampPayload8& p) {
  // The recorded block is cast, not converted, so it has to hold a whole D3DGAMMARAMP: three
  // channels of 256 WORDs, 1536 bytes. This call returns void as well, hence the fixed 0.
  real_->SetGammaRamp(p.Flags, static_cast<const D3DGAMMARAMP*>(p.Ramp));
  return 0;
}

// Stops the build when the structure and its recorded form differ in size. The structure contains
// an HWND, so its size follows the pointer width: thirteen 4-byte fields make 52 bytes in a 32-bit
// build, while an 8-byte handle makes it 56.
static_assert(sizeof(D3DPRESENT_PARAMETERS) == PresentParametersBytes8, "recorded present parameters");

int32_t Device8Replay::drawIndexedPrimitive(const DrawIndexedPrimitivePayload8& p) {
  return Replayed(real_->DrawIndexedPrimitive(As<D3DPRIMITIVETYPE>(p.PrimitiveType), p.MinIndex, p.NumVertices,
                                              p.StartIndex, p.PrimitiveCount));
}
