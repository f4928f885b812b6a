/*
 * Passes the real surface and its owner to SurfaceIntercept under IID_IDirect3DSurface8.
 */
#include "surface8_intercept.h"
#include "pixel_geometry8.h"

Surf8::Surf8(IDirect3DSurface8* real, const Owner8& owner) : SurfaceIntercept(IID_IDirect3DSurface8, real, owner) {}
