// The Direct3D 9 texture the game holds. Hands out one surface intercept per real level and
// captures the texels of every writable level lock at its unlock (TextureIntercept).
#pragma once
#include "../texture_intercepts.h"
#include "resource9_wrap.h"

class Tex9 final : public TextureIntercept<Api9> {
 public:
  // Only for a real texture that has no intercept yet; takes over the caller's reference.
  Tex9(IDirect3DTexture9* real, const Owner9& owner);
};
