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
