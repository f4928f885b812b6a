// The replay objects of Direct3D 8 surfaces and volumes, which Direct3D 8 does not count as
// resources: the linked calls, locks with their texel uploads, descriptions and containers.
#pragma once
#include "replay/surface_replay.h"
#include "replay8_api.h"

using Surface8Layer = LinkedReplay<IDirect3DSurface8, Replay8Api>;
extern template class SurfaceReplay<Replay8Api, Surface8Layer>;
extern template class VolumeReplay<Replay8Api>;

class Surface8Replay final : public SurfaceReplay<Replay8Api, Surface8Layer> {
 public:
  Surface8Replay(IDirect3DSurface8* real, ReplayObject* device, ObjectTable* table)
      : SurfaceReplay(real, device, table, Surface8Interfaces) {}
};

class Volume8Replay final : public VolumeReplay<Replay8Api> {
 public:
  Volume8Replay(IDirect3DVolume8* real, ReplayObject* device, ObjectTable* table)
      : VolumeReplay(real, device, table, Volume8Interfaces) {}
};
