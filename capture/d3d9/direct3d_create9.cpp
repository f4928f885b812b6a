// Tamsel's Direct3DCreate9: the entry through which a Direct3D 9 game starts the capture.
#include <d3d9.h>
#include "../direct3d_create.h"
#include "direct3d9_intercept.h"

extern "C" IDirect3D9* WINAPI Direct3DCreate9(UINT SDKVersion) {
  CaptureCallGuard lock;
  return CreateDirect3D<Direct3DApi9>(LoadRealD3D9(), SDKVersion);
}

// Direct3DCreate9Ex would hand the game an IDirect3D9Ex that the capture does not wrap, so every
// call of such a game would go unrecorded. It is answered as a system without Direct3D 9Ex
// answers, and the game falls back to Direct3DCreate9. The streams open first, as with the other
// creation functions, so that the line survives the capture's start.
extern "C" HRESULT WINAPI Direct3DCreate9Ex(UINT, IDirect3D9Ex** ppD3D) {
  CaptureCallGuard lock;
  OpenCaptureStreams();
  if (ppD3D) *ppD3D = nullptr;
  LogError("Direct3D9::Direct3DCreate9Ex: Not supported, returned D3DERR_NOTAVAILABLE");
  return D3DERR_NOTAVAILABLE;
}
