// Tamsel's Direct3DCreate9: the entry through which a Direct3D 9 game starts the capture.
#include <d3d9.h>
#include <new>
#include "../capture_state.h"
#include "../real_direct3d.h"
#include "direct3d9_intercept.h"
#include "records/global_payloads.h"

extern "C" IDirect3D9* WINAPI Direct3DCreate9(UINT SDKVersion) {
  CaptureCallGuard lock;
  Direct3DCreateFn create = LoadRealD3D9();
  OpenCaptureStreams();
  IDirect3D9* real = create ? static_cast<IDirect3D9*>(create(SDKVersion)) : nullptr;
  if (!real) {
    LogError("Direct3DCreate9: Failed to create Direct3D object");
    return nullptr;
  }
  // With capture off a Direct3D 9 game is not intercepted at all.
  if (!CaptureOn()) return real;
  // Memory before the record: a Direct3DCreate9 record without its creation record would
  // number every later object differently at replay.
  void* memory = ::operator new(sizeof(ID3D9Intercept), std::nothrow);
  if (!memory) {
    LogError("Direct3DCreate9: Failed to create ID3D9Intercept object");
    return real;
  }
  Direct3DCreate9Payload created;
  created.SDKVersion = SDKVersion;
  WriteGlobalRecord(created);
  return new (memory) ID3D9Intercept(real);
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
