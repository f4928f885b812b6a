// The Direct3D 8 cube texture the game holds. Hands out one surface intercept per real face level and
// captures the texels of every writable face-level lock at its unlock (CubeTextureIntercept).
#pragma once
#include "../texture_intercepts.h"
#include "resource8_wrap.h"

class CubeTex8 final : public CubeTextureIntercept<Api8> {
 public:
  // Only for a real cube texture that has no intercept yet; takes over the caller's reference.
  CubeTex8(IDirect3DCubeTexture8* real, const Owner8& owner);
};
