/*
 * Passes the real volume texture and its owner to VolumeTextureIntercept under
 * IID_IDirect3DVolumeTexture8.
 */
#include "volume_texture8_intercept.h"
#include "pixel_geometry8.h"

VolTex8::VolTex8(IDirect3DVolumeTexture8* real, const Owner8& owner) : VolumeTextureIntercept(IID_IDirect3DVolumeTexture8, real, owner) {}
