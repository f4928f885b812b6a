#include "surface9_replay.h"

template class SurfaceReplay<Replay9Api, Resource9Replay>;
template class VolumeReplay<Replay9Api>;

int32_t Surface9Replay::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case CmdGetDC: return ReplayRecord(this, &Surface9Replay::getDC, code, streams);
    case CmdReleaseDC: return ReplayRecord(this, &Surface9Replay::releaseDC, code, streams);
    default: return SurfaceReplay::handleCommand(code, streams);
  }
}

// What the game drew through the context was not recorded; the pair still locks and unlocks
// the surface as it did. Formats without a context refuse it, which ends nothing.
int32_t Surface9Replay::getDC(const GetDCPayload&) {
  HDC dc = nullptr;
  if (!dc_ && SUCCEEDED(surface()->GetDC(&dc))) dc_ = dc;
  return 0;
}

int32_t Surface9Replay::releaseDC(const ReleaseDCPayload&) {
  if (dc_) surface()->ReleaseDC(dc_);
  dc_ = nullptr;
  return 0;
}
