// Tamsel's Direct3DCreate8: the entry through which a Direct3D 8 game starts the capture.
#include <d3d8.h>
#include "../direct3d_create.h"
#include "direct3d8_intercept.h"

extern "C" IDirect3D8* WINAPI Direct3DCreate8(UINT SDKVersion) {
  CaptureCallGuard lock;
  return CreateDirect3D<Direct3DApi8>(LoadRealD3D8(), SDKVersion);
}
