// The replay objects of Direct3D 8 surfaces and volumes (named in replay8_api.h), which
// Direct3D 8 does not count as resources: the linked calls, locks with their texel uploads,
// descriptions and containers.
#pragma once
#include "replay/surface_replay.h"
#include "replay8_api.h"

extern template class SurfaceReplay<Replay8Api, Surface8Layer>;
extern template class VolumeReplay<Replay8Api>;
