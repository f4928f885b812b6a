/*
 * Passes the real volume and its owner to VolumeIntercept under IID_IDirect3DVolume8.
 */
#include "volume8_intercept.h"
#include "pixel_geometry8.h"

Vol8::Vol8(IDirect3DVolume8* real, const Owner8& owner) : VolumeIntercept(IID_IDirect3DVolume8, real, owner) {}
