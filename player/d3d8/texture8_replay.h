// The replay objects of Direct3D 8 textures, cube textures and volume textures (named in
// replay8_api.h); the rest goes to the base-texture handler.
#pragma once
#include "replay/texture_replay.h"
#include "replay8_api.h"
#include "surface8_replay.h"

extern template class TextureReplay<Replay8Api, BaseTexture8Replay>;
extern template class CubeTextureReplay<Replay8Api, BaseTexture8Replay>;
extern template class VolumeTextureReplay<Replay8Api, BaseTexture8Replay>;
