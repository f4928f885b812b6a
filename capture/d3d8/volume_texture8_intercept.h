// The Direct3D 8 volume texture the game holds. Hands out one volume intercept per real level and
// captures the texels of every writable level lock at its unlock (VolumeTextureIntercept).
#pragma once
#include "../texture_intercepts.h"
#include "resource8_wrap.h"

class VolTex8 final : public VolumeTextureIntercept<Api8> {
 public:
  // Only for a real volume texture that has no intercept yet; takes over the caller's reference.
  VolTex8(IDirect3DVolumeTexture8* real, const Owner8& owner);
};
