// Tamsel's Direct3DCreate8: the entry through which a Direct3D 8 game starts the capture.
#include <d3d8.h>
#include <new>
#include "../capture_state.h"
#include "../real_direct3d.h"
#include "direct3d8_intercept.h"
#include "records/global_payloads.h"

extern "C" IDirect3D8* WINAPI Direct3DCreate8(UINT SDKVersion) {
  CaptureCallGuard lock;
  Direct3DCreateFn create = LoadRealD3D8();
  OpenCaptureStreams();
  IDirect3D8* real = create ? static_cast<IDirect3D8*>(create(SDKVersion)) : nullptr;
  if (!real) {
    LogError("Direct3DCreate8: Failed to create Direct3D object");
    return nullptr;
  }
  // Memory before the record: a Direct3DCreate8 record without its creation record would
  // number every later object differently at replay.
  void* memory = ::operator new(sizeof(ID3D8Intercept), std::nothrow);
  if (!memory) {
    LogError("Direct3DCreate8: Failed to create ID3D8Intercept object");
    return real;
  }
  Direct3DCreate8Payload created;
  created.SDKVersion = SDKVersion;
  WriteGlobalRecord(created);
  // Wrapped whether or not capture is on: with capture off its objects forward and record nothing.
  return new (memory) ID3D8Intercept(real);
}
