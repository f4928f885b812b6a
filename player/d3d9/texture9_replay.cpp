/*
 * Replays the three mipmap generation calls that Direct3D 9 textures share and passes other codes
 * on to the base-texture handler. The texture, cube and volume templates take this class as their
 * layer, so one implementation serves all three.
 */
#include "texture9_replay.h"

template class TextureReplay<Replay9Api, MipmapTexture9Replay>;
template class CubeTextureReplay<Replay9Api, MipmapTexture9Replay>;
template class VolumeTextureReplay<Replay9Api, MipmapTexture9Replay>;

// ---- MipmapTexture9Replay ----

int32_t MipmapTexture9Replay::handleCommand(uint16_t code, StreamFile** streams) {
  using T = MipmapTexture9Replay;
  switch (code) {
    case CmdSetAutoGenFilterType: return ReplayRecord(this, &T::setAutoGenFilterType, code, streams);
    case CmdGetAutoGenFilterType: return ReplayRecord(this, &T::getAutoGenFilterType, code, streams);
    case CmdGenerateMipSubLevels: return ReplayRecord(this, &T::generateMipSubLevels, code, streams);
    default: return handleBaseTextureCommand(code, streams);
  }
}

// Textures without automatic mipmaps refuse the filter; that ends nothing.
int32_t MipmapTexture9Replay::setAutoGenFilterType(const SetAutoGenFilterTypePayload& p) {
  baseTexture()->SetAutoGenFilterType(static_cast<D3DTEXTUREFILTERTYPE>(p.FilterType));
  return 0;
}

int32_t MipmapTexture9Replay::getAutoGenFilterType(const GetAutoGenFilterTypePayload&) {
  // The call returns a filter type, not a status code, so its value must not become this method's
  // result.
  baseTexture()->GetAutoGenFilterType();
  return 0;
}

int32_t MipmapTexture9Replay::generateMipSubLevels(const GenerateMipSubLevelsPayload&) {
  // This call returns nothing, so there is no failure to report.
  baseTexture()->GenerateMipSubLevels();
  return 0;
}
