/*
 * Constructs the texture intercept; locking and level handling stay in TextureIntercept.
 */
#include "texture9_intercept.h"
#include "pixel_geometry9.h"

Tex9::Tex9(IDirect3DTexture9* real, const Owner9& owner) : TextureIntercept(IID_IDirect3DTexture9, real, owner) {}
