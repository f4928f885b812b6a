/*
 * Constructs the volume texture intercept; its behaviour beyond this comes from
 * VolumeTextureIntercept.
 */
#include "volume_texture9_intercept.h"
#include "pixel_geometry9.h"

VolTex9::VolTex9(IDirect3DVolumeTexture9* real, const Owner9& owner) : VolumeTextureIntercept(IID_IDirect3DVolumeTexture9, real, owner) {}
