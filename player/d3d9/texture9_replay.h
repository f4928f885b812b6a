// The replay objects of Direct3D 9 textures, cube textures and volume textures, over the
// mipmap generation calls that Direct3D 9 adds to every texture kind; the rest goes to the
// base-texture handler.
#pragma once
#include "replay/texture_replay.h"
#include "replay9_api.h"
#include "surface9_replay.h"

// The calls that Direct3D 9 adds to every texture kind.
class MipmapTexture9Replay : public BaseTexture9Replay {
 public:
  // Codes 275 to 277, then the base-texture handler.
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;

 protected:
  MipmapTexture9Replay(ObjectTable* table, ReplayObject* device, IDirect3DBaseTexture9* real,
                       const AnsweredInterfaces& answered)
      : BaseTexture9Replay(table, device, real, answered) {}

 private:
  int32_t setAutoGenFilterType(const SetAutoGenFilterTypePayload& p);
  int32_t getAutoGenFilterType(const GetAutoGenFilterTypePayload& p);
  int32_t generateMipSubLevels(const GenerateMipSubLevelsPayload& p);
};

extern template class TextureReplay<Replay9Api, MipmapTexture9Replay>;
extern template class CubeTextureReplay<Replay9Api, MipmapTexture9Replay>;
extern template class VolumeTextureReplay<Replay9Api, MipmapTexture9Replay>;
