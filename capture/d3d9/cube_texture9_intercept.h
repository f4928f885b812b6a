// The Direct3D 9 cube texture the game holds. Hands out one surface intercept per real face level and
// captures the texels of every writable face-level lock at its unlock (CubeTextureIntercept).
#pragma once
#include "../texture_intercepts.h"
#include "resource9_wrap.h"

class CubeTex9 final : public CubeTextureIntercept<Api9> {
 public:
  // Only for a real cube texture that has no intercept yet; takes over the caller's reference.
  CubeTex9(IDirect3DCubeTexture9* real, const Owner9& owner);
};
