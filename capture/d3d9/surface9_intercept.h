// The Direct3D 9 surface the game holds, created by the device, handed out by a device getter
// or taken from a texture level. Captures the texels of every writable lock at its
// unlock (SurfaceIntercept).
#pragma once
#include "../surface_intercepts.h"
#include "resource9_wrap.h"

class Surf9 final : public SurfaceIntercept<Api9> {
 public:
  // Only for a real surface that has no intercept yet; takes over the caller's reference.
  Surf9(IDirect3DSurface9* real, const Owner9& owner);
};
