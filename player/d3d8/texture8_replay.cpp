/*
 * Instantiates, once for the program, the three texture replay templates that the header declares
 * extern.
 */
#include "texture8_replay.h"

template class TextureReplay<Replay8Api, BaseTexture8Replay>;
template class CubeTextureReplay<Replay8Api, BaseTexture8Replay>;
template class VolumeTextureReplay<Replay8Api, BaseTexture8Replay>;
