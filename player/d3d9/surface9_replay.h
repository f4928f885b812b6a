// The replay objects of Direct3D 9 surfaces (resources) and volumes (no resources): locks with
// their texel uploads, descriptions, containers and, for surfaces, the device context.
#pragma once
#include "replay/surface_replay.h"
#include "replay9_api.h"

extern template class SurfaceReplay<Replay9Api, Resource9Replay>;
extern template class VolumeReplay<Replay9Api>;

class Surface9Replay final : public SurfaceReplay<Replay9Api, Resource9Replay> {
 public:
  Surface9Replay(IDirect3DSurface9* real, ReplayObject* device, ObjectTable* table)
      : SurfaceReplay(real, device, table) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;

 private:
  int32_t getDC(const GetDCPayload& p);
  int32_t releaseDC(const ReleaseDCPayload& p);

  HDC dc_ = nullptr;  // from GetDC until ReleaseDC
};
