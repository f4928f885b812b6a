// The Direct3D 8 volume the game holds, taken from a volume-texture level. Captures the texels of every writable lock at its
// unlock (VolumeIntercept).
#pragma once
#include "../surface_intercepts.h"
#include "resource8_wrap.h"

class Vol8 final : public VolumeIntercept<Api8> {
 public:
  // Only for a real volume that has no intercept yet; takes over the caller's reference.
  Vol8(IDirect3DVolume8* real, const Owner8& owner);
};
