/*
 * Supplies the cube texture's constructor, which hands everything to CubeTextureIntercept.
 */
#include "cube_texture9_intercept.h"
#include "pixel_geometry9.h"

CubeTex9::CubeTex9(IDirect3DCubeTexture9* real, const Owner9& owner) : CubeTextureIntercept(IID_IDirect3DCubeTexture9, real, owner) {}
