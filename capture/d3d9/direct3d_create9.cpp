// Tamsel's Direct3DCreate9: the entry through which a Direct3D 9 game starts the capture.
#include <d3d9.h>
#include "../direct3d_create.h"
#include "direct3d9_intercept.h"

extern "C" IDirect3D9* WINAPI Direct3DCreate9(UINT SDKVersion) {
  CaptureCallGuard lock;
  return CreateDirect3D<Direct3DApi9>(LoadRealD3D9(), SDKVersion);
}
