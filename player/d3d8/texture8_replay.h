// The replay objects of Direct3D 8 textures, cube textures and volume textures; the rest goes
// to the base-texture handler.
#pragma once
#include "replay/texture_replay.h"
#include "replay8_api.h"
#include "surface8_replay.h"

extern template class TextureReplay<Replay8Api, BaseTexture8Replay>;
extern template class CubeTextureReplay<Replay8Api, BaseTexture8Replay>;
extern template class VolumeTextureReplay<Replay8Api, BaseTexture8Replay>;

class Texture8Replay final : public TextureReplay<Replay8Api, BaseTexture8Replay> {
 public:
  Texture8Replay(IDirect3DTexture8* real, ReplayObject* device, ObjectTable* table)
      : TextureReplay(real, device, table, Texture8Interfaces) {}
};

class CubeTexture8Replay final : public CubeTextureReplay<Replay8Api, BaseTexture8Replay> {
 public:
  CubeTexture8Replay(IDirect3DCubeTexture8* real, ReplayObject* device, ObjectTable* table)
      : CubeTextureReplay(real, device, table, CubeTexture8Interfaces) {}
};

class VolumeTexture8Replay final : public VolumeTextureReplay<Replay8Api, BaseTexture8Replay> {
 public:
  VolumeTexture8Replay(IDirect3DVolumeTexture8* real, ReplayObject* device, ObjectTable* table)
      : VolumeTextureReplay(real, device, table, VolumeTexture8Interfaces) {}
};
