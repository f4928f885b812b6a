// The Direct3D 8 texture the game holds. Hands out one surface intercept per real level and
// captures the texels of every writable level lock at its unlock (TextureIntercept).
#pragma once
#include "../texture_intercepts.h"
#include "resource8_wrap.h"

class Tex8 final : public TextureIntercept<Api8> {
 public:
  // Only for a real texture that has no intercept yet; takes over the caller's reference.
  Tex8(IDirect3DTexture8* real, const Owner8& owner);
};
