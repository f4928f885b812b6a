/*
 * Passes the Direct3D 8 cube texture's interface id to the shared intercept.
 */
#include "cube_texture8_intercept.h"
#include "pixel_geometry8.h"

CubeTex8::CubeTex8(IDirect3DCubeTexture8* real, const Owner8& owner) : CubeTextureIntercept(IID_IDirect3DCubeTexture8, real, owner) {}
