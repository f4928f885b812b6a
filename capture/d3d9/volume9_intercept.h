// The Direct3D 9 volume the game holds, taken from a volume-texture level. Captures the texels of every writable lock at its
// unlock (VolumeIntercept).
#pragma once
#include "../surface_intercepts.h"
#include "resource9_wrap.h"

class Vol9 final : public VolumeIntercept<Api9> {
 public:
  // Only for a real volume that has no intercept yet; takes over the caller's reference.
  Vol9(IDirect3DVolume9* real, const Owner9& owner);
};
