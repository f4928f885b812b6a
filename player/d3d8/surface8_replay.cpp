/*
 * Holds the program's one instantiation of the surface and volume replay templates that its header
 * declares extern.
 */
#include "surface8_replay.h"

template class SurfaceReplay<Replay8Api, Surface8Layer>;
template class VolumeReplay<Replay8Api>;
