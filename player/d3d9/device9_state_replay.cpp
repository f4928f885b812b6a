// Device9Replay: the states that only Direct3D 9 has: scissor, vertex processing, patches and
// sampler states.
#include "device9_replay.h"
#include "replay/replay_dispatch.h"

// Each handler repeats one recorded call on the real device. Apart from setSamplerState they
// return 0 whatever the device answers, so a refused call does not reach the caller as a failure.
int32_t Device9Replay::setScissorRect(const SetScissorRectPayload& p) {
  real_->SetScissorRect(Recorded<RECT>(p.Rect));
  return 0;
}

int32_t Device9Replay::getScissorRect(const GetScissorRectPayload&) {
  // Only receives the answer, which is dropped on return.
  RECT rect;
  real_->GetScissorRect(&rect);
  return 0;
}

int32_t Device9Replay::setSoftwareVertexProcessing(const SetSoftwareVertexProcessingPayload& p) {
  real_->SetSoftwareVertexProcessing(p.bSoftware);
  return 0;
}

int32_t Device9Replay::getSoftwareVertexProcessing(const GetSoftwareVertexProcessingPayload&) {
  real_->GetSoftwareVertexProcessing();
  return 0;
}

int32_t Device9Replay::setNPatchMode(const SetNPatchModePayload& p) {
  real_->SetNPatchMode(p.nSegments);
  return 0;
}

int32_t Device9Replay::getNPatchMode(const GetNPatchModePayload&) {
  real_->GetNPatchMode();
  return 0;
}

// The record supplies the sampler and state type; the value read back is not compared with
// anything.
int32_t Device9Replay::getSamplerState(const GetSamplerStatePayload& p) {
  DWORD value = 0;
  real_->GetSamplerState(p.Sampler, As<D3DSAMPLERSTATETYPE>(p.Type), &value);
  return 0;
}

int32_t Device9Replay::setSamplerState(const SetSamplerStatePayload& p) {
  // Here the device's result does count: it goes through Replayed to the caller.
  return Replayed(real_->SetSamplerState(p.Sampler, As<D3DSAMPLERSTATETYPE>(p.Type), p.Value));
}
