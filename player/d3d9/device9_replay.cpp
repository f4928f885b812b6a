/*
 * Routes the recorded commands that the shared device code does not take to the member functions
 * that play them, and holds the simplest of those functions: queries, gamma, dialog mode, eviction
 * and the indexed draw. handleApiCommand picks a function by command code and gives it to
 * ReplayRecord with the streams; a failure that comes back ends playback. The functions here
 * either pass the runtime's result through Replayed or drop it and return 0, so that a query that
 * fails on the playback machine does not stop the run. releasing gives back the shader and
 * declaration bindings ahead of the device's last reference.
 */
#include "device9_replay.h"
#include "direct3d9_replay.h"
#include "replay/replay_dispatch.h"
#include "shader9_replay.h"

// Pairs with the extern template declaration in device9_replay.h: sources that include that header
// do not generate the shared members themselves and link against the ones generated here.
template class DeviceReplay<Replay9Api>;

// The three bound pointers start null through their initializers in the class, so the first rebind
// of each finds no old object to unbind.
Device9Replay::Device9Replay(IDirect3DDevice9* real, Direct3D9Replay* direct3D, ObjectTable* table, HWND window)
    : DeviceReplay(real, direct3D, table, window) {}

// Every code that the capture library writes for a Direct3D 9 device, that its record lets the
// player reproduce and that the shared device calls do not take. The rest end playback: the
// calls whose records lack what the call needs (59 CreateAdditionalSwapChain, 74 ColorFill, 167
// DrawIndexedPrimitiveUP, 169 and 170 ProcessVertices without its declaration, 171 to 173
// patches) and every Direct3D 8 code.
int32_t Device9Replay::handleApiCommand(uint16_t code, StreamFile** streams) {
  using D = Device9Replay;
  // A new handler needs its case here as well as its declaration in the class; until then its code
  // falls to the default and its first record ends playback.
  switch (code) {
    case CmdSetSamplerState: return ReplayRecord(this, &D::setSamplerState, code, streams);
    // The codes ending in 8, 16 and 32 share one handler and so one payload type. The code goes
    // along to ReplayRecord because it is the only argument that differs between them. The stream
    // source, index buffer and shader creation cases below work the same way.
    case CmdDrawIndexedPrimitive8:
    case CmdDrawIndexedPrimitive16:
    case CmdDrawIndexedPrimitive32: return ReplayRecord(this, &D::drawIndexedPrimitive, code, streams);
    // The handlers of SetVertexShader, SetPixelShader and SetVertexDeclaration are the ones that
    // move a device binding through rebind. Each looks up its object first and returns E_FAIL
    // without touching the binding when the lookup fails.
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
    case CmdEvictManagedResources: return ReplayRecord(this, &D::evictManagedResources, code, streams);
    case CmdGetDisplayMode: return ReplayRecord(this, &D::getDisplayMode, code, streams);
    case CmdGetSwapChain: return ReplayRecord(this, &D::getSwapChain, code, streams);
    case CmdGetNumberOfSwapChains: return ReplayRecord(this, &D::getNumberOfSwapChains, code, streams);
    case CmdGetRasterStatus: return ReplayRecord(this, &D::getRasterStatus, code, streams);
    case CmdSetDialogBoxMode: return ReplayRecord(this, &D::setDialogBoxMode, code, streams);
    case CmdSetGammaRamp: return ReplayRecord(this, &D::setGammaRamp, code, streams);
    case CmdGetGammaRamp: return ReplayRecord(this, &D::getGammaRamp, code, streams);
    case CmdStretchRect: return ReplayRecord(this, &D::stretchRect, code, streams);
    case CmdUpdateSurface: return ReplayRecord(this, &D::updateSurface, code, streams);
    case CmdCreateRenderTarget: return ReplayRecord(this, &D::createRenderTarget, code, streams);
    case CmdCreateDepthStencilSurface: return ReplayRecord(this, &D::createDepthStencilSurface, code, streams);
    case CmdCreateOffscreenPlainSurface: return ReplayRecord(this, &D::createOffscreenPlainSurface, code, streams);
    case CmdGetBackBuffer: return ReplayRecord(this, &D::getBackBuffer, code, streams);
    case CmdGetFrontBufferData: return ReplayRecord(this, &D::getFrontBufferData, code, streams);
    case CmdSetRenderTarget: return ReplayRecord(this, &D::setRenderTarget, code, streams);
    case CmdGetRenderTarget: return ReplayRecord(this, &D::getRenderTarget, code, streams);
    case CmdSetDepthStencilSurface: return ReplayRecord(this, &D::setDepthStencilSurface, code, streams);
    case CmdGetRenderTargetData: return ReplayRecord(this, &D::getRenderTargetData, code, streams);
    case CmdSetScissorRect: return ReplayRecord(this, &D::setScissorRect, code, streams);
    case CmdGetScissorRect: return ReplayRecord(this, &D::getScissorRect, code, streams);
    case CmdSetSoftwareVertexProcessing: return ReplayRecord(this, &D::setSoftwareVertexProcessing, code, streams);
    case CmdGetSoftwareVertexProcessing: return ReplayRecord(this, &D::getSoftwareVertexProcessing, code, streams);
    case CmdSetNPatchMode: return ReplayRecord(this, &D::setNPatchMode, code, streams);
    case CmdGetNPatchMode: return ReplayRecord(this, &D::getNPatchMode, code, streams);
    // Between BeginStateBlock and EndStateBlock the runtime gathers state calls into the block
    // instead of applying them, so the records between the two must be played in their recorded
    // order. EndStateBlock and CreateStateBlock both finish in adoptStateBlock, which asks the
    // table whether the next record creates the object.
    case CmdBeginStateBlock: return ReplayRecord(this, &D::beginStateBlock, code, streams);
    case CmdEndStateBlock: return ReplayRecord(this, &D::endStateBlock, code, streams);
    case CmdCreateStateBlock: return ReplayRecord(this, &D::createStateBlock, code, streams);
    case CmdGetSamplerState: return ReplayRecord(this, &D::getSamplerState, code, streams);
    case CmdCreateVertexShader8:
    case CmdCreateVertexShader16:
    case CmdCreateVertexShader32: return ReplayRecord(this, &D::createVertexShader, code, streams);
    case CmdGetVertexShader: return ReplayRecord(this, &D::getVertexShader, code, streams);
    // The payload type depends on the code, so each of the six constant getters needs its own
    // instantiation. The template is defined in device9_shaders_replay.cpp and instantiated there
    // explicitly; a code added here without an instantiation there does not link.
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

// The last recorded Release gives back the bindings first, as the capture's device did.
void Device9Replay::releasing() {
  // The count still includes the reference about to go: at 2 the bindings stay, at 1 they are
  // given back. A shader that only its binding holds then has count 1 and one hold, so unbind
  // releases the real shader, retires the replay object and deletes it once the hold is gone. This
  // needs the device and its table to be still alive.
  if (referenceCount() == 1) releaseBindings();
}

int32_t Device9Replay::evictManagedResources(const EvictManagedResourcesPayload&) {
  // Unlike the queries below, this call changes the runtime's state, and its result goes through
  // Replayed.
  return Replayed(real_->EvictManagedResources());
}

int32_t Device9Replay::getDisplayMode(const GetDisplayModePayload9& p) {
  D3DDISPLAYMODE mode;
  // The result is dropped and mode is never read, so it needs no initial value even when the call
  // fails.
  real_->GetDisplayMode(p.SwapChain, &mode);
  return 0;
}

// The capture library handed the game the real swap chain, whose release went unrecorded, and
// did not record which one: nothing to ask for.
int32_t Device9Replay::getSwapChain(const GetSwapChainPayload&) { return 0; }

int32_t Device9Replay::getNumberOfSwapChains(const GetNumberOfSwapChainsPayload&) {
  // The runtime returns a plain count here, not an HRESULT, so the value must not go through
  // Replayed.
  real_->GetNumberOfSwapChains();
  return 0;
}

int32_t Device9Replay::getRasterStatus(const GetRasterStatusPayload9& p) {
  D3DRASTER_STATUS status;
  // The scan line and blanking state depend on the moment of the call, so they cannot be expected
  // to match the capture; neither they nor the result are looked at.
  real_->GetRasterStatus(p.SwapChain, &status);
  return 0;
}

int32_t Device9Replay::getGammaRamp(const GetGammaRampPayload9& p) {
  D3DGAMMARAMP ramp;
  // The call returns nothing that could be checked. The ramp takes 1536 bytes of stack: three
  // channels of 256 entries, 2 bytes each.
  real_->GetGammaRamp(p.SwapChain, &ramp);
  return 0;
}

// It fails unless the back buffer is lockable, which the playback machine may see differently.
int32_t Device9Replay::setDialogBoxMode(const SetDialogBoxModePayload& p) {
  // Dropping the result keeps such a refusal from ending playback.
  real_->SetDialogBoxMode(p.bEnableDialogs);
  return 0;
}

int32_t Device9Replay::setGammaRamp(const SetGammaRampPayload9& p) {
  // SetGammaRamp returns void, so 0 is the only answer to give. The runtime reads a whole
  // D3DGAMMARAMP through the pointer, so the recorded block has to hold all three channels.
  real_->SetGammaRamp(p.SwapChain, p.Flags, static_cast<const D3DGAMMARAMP*>(p.Ramp));
  return 0;
}

// The window handle makes this layout depend on the pointer width: with 4-byte handles the
// structure has 56 bytes and the window lies at offset 28, with 8-byte handles it has 64 bytes and
// the window lies at 32. One pair of recorded constants can match only one of these, so a build of
// the other width stops here instead of misreading the records.
static_assert(sizeof(D3DPRESENT_PARAMETERS) == PresentParametersBytes9, "recorded present parameters");
static_assert(offsetof(D3DPRESENT_PARAMETERS, hDeviceWindow) == DeviceWindowOffset9, "recorded window");

// BaseVertexIndex is signed; its u32 form carries the two's complement.
int32_t Device9Replay::drawIndexedPrimitive(const DrawIndexedPrimitivePayload9& p) {
  // A recorded BaseVertexIndex of 0xFFFFFFFC becomes -4, so an index of 10 fetches vertex 6.
  // Without the cast back to INT the sign would rest on an implicit conversion.
  return Replayed(real_->DrawIndexedPrimitive(As<D3DPRIMITIVETYPE>(p.PrimitiveType),
                                              static_cast<INT>(p.BaseVertexIndex), p.MinVertexIndex, p.NumVertices,
                                              p.StartIndex, p.PrimitiveCount));
}
