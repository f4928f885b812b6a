/*
 * Constructs the surface intercept, which adds no state or overrides to SurfaceIntercept.
 */
#include "surface9_intercept.h"
#include "pixel_geometry9.h"

Surf9::Surf9(IDirect3DSurface9* real, const Owner9& owner) : SurfaceIntercept(IID_IDirect3DSurface9, real, owner) {}
