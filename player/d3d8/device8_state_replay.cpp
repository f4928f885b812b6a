// Device8Replay: transforms, viewport, material, lights, clipping, render and texture-stage
// states and palettes. Structures travel whole in the records and go to the real calls as
// they were recorded.
#include "device8_replay.h"
#include "replay/replay_dispatch.h"

// Code 113 carries a world matrix's low byte; its payload has already added the 256 back.
int32_t Device8Replay::setTransform(const SetTransformPayload& p) {
  // For example, D3DTS_WORLDMATRIX(3) is 259, whose low byte is 3; p.State already reads 259 here,
  // so adding 256 again would address the wrong matrix.
  return real_->SetTransform(As<D3DTRANSFORMSTATETYPE>(p.State), Recorded<D3DMATRIX>(p.Matrix));
}

// The matrix is dropped but the HRESULT is returned, so a failing getter is reported like a
// failing setter. The texture-stage and palette getters further down report 0 instead.
int32_t Device8Replay::getTransform(const GetTransformPayload& p) {
  D3DMATRIX matrix;
  return real_->GetTransform(As<D3DTRANSFORMSTATETYPE>(p.State), &matrix);
}

// Multiplies into the matrix the device holds now, so the outcome depends on the earlier transform
// calls for the same state; one skipped or repeated would carry on until the next setTransform.
int32_t Device8Replay::multiplyTransform(const MultiplyTransformPayload& p) {
  return real_->MultiplyTransform(As<D3DTRANSFORMSTATETYPE>(p.State), Recorded<D3DMATRIX>(p.Matrix));
}

// Direct3D 8 resets the viewport to the full target on SetRenderTarget, so this must keep its
// recorded place after that call.
int32_t Device8Replay::setViewport(const SetViewportPayload& p) {
  return real_->SetViewport(Recorded<D3DVIEWPORT8>(p.Viewport));
}

int32_t Device8Replay::getViewport(const GetViewportPayload&) {
  D3DVIEWPORT8 viewport;
  return real_->GetViewport(&viewport);
}

int32_t Device8Replay::setMaterial(const SetMaterialPayload& p) {
  return real_->SetMaterial(Recorded<D3DMATERIAL8>(p.Material));
}

int32_t Device8Replay::getMaterial(const GetMaterialPayload&) {
  D3DMATERIAL8 material;
  return real_->GetMaterial(&material);
}

// Stores only the light's properties; lightEnable switches it on or off.
int32_t Device8Replay::setLight(const SetLightPayload& p) { return real_->SetLight(p.Index, Recorded<D3DLIGHT8>(p.Light)); }

int32_t Device8Replay::getLight(const GetLightPayload& p) {
  D3DLIGHT8 light;
  return real_->GetLight(p.Index, &light);
}

// Direct3D creates a default light when an index that was never set is enabled, so a lost setLight
// would show as wrong lighting rather than as an error.
int32_t Device8Replay::lightEnable(const LightEnablePayload& p) { return real_->LightEnable(p.Index, p.Enable); }

int32_t Device8Replay::getLightEnable(const GetLightEnablePayload& p) {
  BOOL enabled;
  return real_->GetLightEnable(p.Index, &enabled);
}

// A plane is four floats, so the recorded block must hold 16 bytes.
int32_t Device8Replay::setClipPlane(const SetClipPlanePayload& p) {
  return real_->SetClipPlane(p.Index, Recorded<float>(p.Plane));
}

int32_t Device8Replay::getClipPlane(const GetClipPlanePayload& p) {
  float plane[4];
  return real_->GetClipPlane(p.Index, plane);
}

int32_t Device8Replay::setClipStatus(const SetClipStatusPayload& p) {
  return real_->SetClipStatus(Recorded<D3DCLIPSTATUS8>(p.ClipStatus));
}

int32_t Device8Replay::getClipStatus(const GetClipStatusPayload&) {
  D3DCLIPSTATUS8 status;
  return real_->GetClipStatus(&status);
}

// The value is a raw DWORD: states that hold a float carry its bits, so 1.0f travels as 0x3F800000
// and must not be converted.
int32_t Device8Replay::setRenderState(const SetRenderStatePayload& p) {
  return real_->SetRenderState(As<D3DRENDERSTATETYPE>(p.State), p.Value);
}

int32_t Device8Replay::getRenderState(const GetRenderStatePayload& p) {
  DWORD value;
  return real_->GetRenderState(As<D3DRENDERSTATETYPE>(p.State), &value);
}

int32_t Device8Replay::getTextureStageState(const GetTextureStageStatePayload& p) {
  DWORD value;
  real_->GetTextureStageState(p.Stage, As<D3DTEXTURESTAGESTATETYPE>(p.Type), &value);
  return 0;
}

// In Direct3D 8 texture filtering and addressing are stage states as well, so they are replayed
// through this call.
int32_t Device8Replay::setTextureStageState(const SetTextureStageStatePayload& p) {
  return real_->SetTextureStageState(p.Stage, As<D3DTEXTURESTAGESTATETYPE>(p.Type), p.Value);
}

// Palettes colour the palettized textures that the recording drew with.
int32_t Device8Replay::setPaletteEntries(const SetPaletteEntriesPayload& p) {
  // The real call takes no count and reads a whole palette, so the block must hold 256 entries of
  // 4 bytes, 1024 in all.
  return real_->SetPaletteEntries(p.PaletteNumber, Recorded<PALETTEENTRY>(p.Entries));
}

int32_t Device8Replay::getPaletteEntries(const GetPaletteEntriesPayload& p) {
  // GetPaletteEntries is told no size and writes all 256 entries, so a smaller array would be
  // overrun.
  PALETTEENTRY entries[256];
  real_->GetPaletteEntries(p.PaletteNumber, entries);
  return 0;
}

// Selects by number a palette that setPaletteEntries filled, so both calls must use the recorded
// numbers unchanged.
int32_t Device8Replay::setCurrentTexturePalette(const SetCurrentTexturePalettePayload& p) {
  return real_->SetCurrentTexturePalette(p.PaletteNumber);
}

int32_t Device8Replay::getCurrentTexturePalette(const GetCurrentTexturePalettePayload&) {
  UINT palette;
  real_->GetCurrentTexturePalette(&palette);
  return 0;
}
