/*
 * Constructs the volume intercept by passing everything on to VolumeIntercept, keeping nothing
 * itself.
 */
#include "volume9_intercept.h"
#include "pixel_geometry9.h"

Vol9::Vol9(IDirect3DVolume9* real, const Owner9& owner) : VolumeIntercept(IID_IDirect3DVolume9, real, owner) {}
