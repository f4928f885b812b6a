// The Direct3D 8 surface the game holds, created by the device, handed out by a device getter
// or taken from a texture level. Captures the texels of every writable lock at its
// unlock (SurfaceIntercept).
#pragma once
#include "../surface_intercepts.h"
#include "resource8_wrap.h"

class Surf8 final : public SurfaceIntercept<Api8> {
 public:
  // Only for a real surface that has no intercept yet; takes over the caller's reference.
  Surf8(IDirect3DSurface8* real, const Owner8& owner);
};
