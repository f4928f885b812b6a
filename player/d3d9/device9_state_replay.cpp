// Device9Replay: transforms, viewport, material, lights, clipping, scissor, render,
// texture-stage and sampler states, palettes. Structures travel whole in the records and go to
// the real calls as they were recorded.
#include "device9_replay.h"
#include "replay/replay_dispatch.h"

// Code 113 carries a world matrix's low byte; its payload has already added the 256 back.
int32_t Device9Replay::setTransform(const SetTransformPayload& p) {
  return realDevice_->SetTransform(As<D3DTRANSFORMSTATETYPE>(p.State), Recorded<D3DMATRIX>(p.Matrix));
}

int32_t Device9Replay::getTransform(const GetTransformPayload& p) {
  D3DMATRIX matrix;
  return realDevice_->GetTransform(As<D3DTRANSFORMSTATETYPE>(p.State), &matrix);
}

int32_t Device9Replay::multiplyTransform(const MultiplyTransformPayload& p) {
  return realDevice_->MultiplyTransform(As<D3DTRANSFORMSTATETYPE>(p.State), Recorded<D3DMATRIX>(p.Matrix));
}

int32_t Device9Replay::setViewport(const SetViewportPayload& p) {
  return realDevice_->SetViewport(Recorded<D3DVIEWPORT9>(p.Viewport));
}

int32_t Device9Replay::getViewport(const GetViewportPayload&) {
  D3DVIEWPORT9 viewport;
  return realDevice_->GetViewport(&viewport);
}

int32_t Device9Replay::setMaterial(const SetMaterialPayload& p) {
  return realDevice_->SetMaterial(Recorded<D3DMATERIAL9>(p.Material));
}

int32_t Device9Replay::getMaterial(const GetMaterialPayload&) {
  D3DMATERIAL9 material;
  return realDevice_->GetMaterial(&material);
}

int32_t Device9Replay::setLight(const SetLightPayload& p) {
  return realDevice_->SetLight(p.Index, Recorded<D3DLIGHT9>(p.Light));
}

int32_t Device9Replay::getLight(const GetLightPayload& p) {
  D3DLIGHT9 light;
  return realDevice_->GetLight(p.Index, &light);
}

int32_t Device9Replay::lightEnable(const LightEnablePayload& p) { return realDevice_->LightEnable(p.Index, p.Enable); }

int32_t Device9Replay::getLightEnable(const GetLightEnablePayload& p) {
  BOOL enabled = FALSE;
  return realDevice_->GetLightEnable(p.Index, &enabled);
}

int32_t Device9Replay::setClipPlane(const SetClipPlanePayload& p) {
  return realDevice_->SetClipPlane(p.Index, Recorded<float>(p.Plane));
}

int32_t Device9Replay::getClipPlane(const GetClipPlanePayload& p) {
  float plane[4];
  return realDevice_->GetClipPlane(p.Index, plane);
}

int32_t Device9Replay::setClipStatus(const SetClipStatusPayload& p) {
  return realDevice_->SetClipStatus(Recorded<D3DCLIPSTATUS9>(p.ClipStatus));
}

int32_t Device9Replay::getClipStatus(const GetClipStatusPayload&) {
  D3DCLIPSTATUS9 status;
  return realDevice_->GetClipStatus(&status);
}

int32_t Device9Replay::setScissorRect(const SetScissorRectPayload& p) {
  realDevice_->SetScissorRect(Recorded<RECT>(p.Rect));
  return 0;
}

int32_t Device9Replay::getScissorRect(const GetScissorRectPayload&) {
  RECT rect;
  realDevice_->GetScissorRect(&rect);
  return 0;
}

int32_t Device9Replay::setSoftwareVertexProcessing(const SetSoftwareVertexProcessingPayload& p) {
  realDevice_->SetSoftwareVertexProcessing(p.bSoftware);
  return 0;
}

int32_t Device9Replay::getSoftwareVertexProcessing(const GetSoftwareVertexProcessingPayload&) {
  realDevice_->GetSoftwareVertexProcessing();
  return 0;
}

int32_t Device9Replay::setNPatchMode(const SetNPatchModePayload& p) {
  realDevice_->SetNPatchMode(p.nSegments);
  return 0;
}

int32_t Device9Replay::getNPatchMode(const GetNPatchModePayload&) {
  realDevice_->GetNPatchMode();
  return 0;
}

int32_t Device9Replay::setRenderState(const SetRenderStatePayload& p) {
  return realDevice_->SetRenderState(As<D3DRENDERSTATETYPE>(p.State), p.Value);
}

int32_t Device9Replay::getRenderState(const GetRenderStatePayload& p) {
  DWORD value = 0;
  return realDevice_->GetRenderState(As<D3DRENDERSTATETYPE>(p.State), &value);
}

int32_t Device9Replay::getTextureStageState(const GetTextureStageStatePayload& p) {
  DWORD value = 0;
  realDevice_->GetTextureStageState(p.Stage, As<D3DTEXTURESTAGESTATETYPE>(p.Type), &value);
  return 0;
}

int32_t Device9Replay::setTextureStageState(const SetTextureStageStatePayload& p) {
  return realDevice_->SetTextureStageState(p.Stage, As<D3DTEXTURESTAGESTATETYPE>(p.Type), p.Value);
}

int32_t Device9Replay::getSamplerState(const GetSamplerStatePayload& p) {
  DWORD value = 0;
  realDevice_->GetSamplerState(p.Sampler, As<D3DSAMPLERSTATETYPE>(p.Type), &value);
  return 0;
}

int32_t Device9Replay::setSamplerState(const SetSamplerStatePayload& p) {
  return realDevice_->SetSamplerState(p.Sampler, As<D3DSAMPLERSTATETYPE>(p.Type), p.Value);
}

// Palettes are optional hardware features: their results are not examined.
int32_t Device9Replay::setPaletteEntries(const SetPaletteEntriesPayload& p) {
  realDevice_->SetPaletteEntries(p.PaletteNumber, Recorded<PALETTEENTRY>(p.Entries));
  return 0;
}

int32_t Device9Replay::getPaletteEntries(const GetPaletteEntriesPayload& p) {
  PALETTEENTRY entries[256];
  realDevice_->GetPaletteEntries(p.PaletteNumber, entries);
  return 0;
}

int32_t Device9Replay::setCurrentTexturePalette(const SetCurrentTexturePalettePayload& p) {
  realDevice_->SetCurrentTexturePalette(p.PaletteNumber);
  return 0;
}

int32_t Device9Replay::getCurrentTexturePalette(const GetCurrentTexturePalettePayload&) {
  UINT number = 0;
  realDevice_->GetCurrentTexturePalette(&number);
  return 0;
}
