/*
 * Passes the real texture and its owner to TextureIntercept under IID_IDirect3DTexture8.
 */
#include "texture8_intercept.h"
#include "pixel_geometry8.h"

Tex8::Tex8(IDirect3DTexture8* real, const Owner8& owner) : TextureIntercept(IID_IDirect3DTexture8, real, owner) {}
