// The Direct3D 9 volume texture the game holds. Hands out one volume intercept per real level and
// captures the texels of every writable level lock at its unlock (VolumeTextureIntercept).
#pragma once
#include "../texture_intercepts.h"
#include "resource9_wrap.h"

class VolTex9 final : public VolumeTextureIntercept<Api9> {
 public:
  // Only for a real volume texture that has no intercept yet; takes over the caller's reference.
  VolTex9(IDirect3DVolumeTexture9* real, const Owner9& owner);
};
