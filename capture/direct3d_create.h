// Direct3DCreate8 and Direct3DCreate9, written once over the API description of
// direct3d_intercept.h (which adds: CreatePayload, the global record of the creation;
// WrapWhileCaptureOff, whether a game is intercepted while capture is off; the messages
// CreateFailed and InterceptAllocationFailed). This header includes neither d3d8.h nor d3d9.h.
#pragma once
#include <new>
#include "capture_state.h"
#include "real_direct3d.h"
#include "records/global_payloads.h"

// `create` is the real creation function (null when the real library cannot be had). The real
// object comes back unwrapped when capture is off (for an API that is then not intercepted) or
// when its intercept cannot be allocated; null when the runtime gives none.
template <class Api>
typename Api::Direct3D* CreateDirect3D(Direct3DCreateFn create, UINT SDKVersion) {
  using Direct3D = typename Api::Direct3D;
  CaptureCallGuard lock;
  OpenCaptureStreams();
  Direct3D* real = create ? static_cast<Direct3D*>(create(SDKVersion)) : nullptr;
  if (!real) {
    LogError("%s", Api::CreateFailed);
    return nullptr;
  }
  if (!Api::WrapWhileCaptureOff && !CaptureOn()) return real;
  // Memory before the record: a creation call's record without its creation record would
  // number every later object differently at replay.
  void* memory = ::operator new(sizeof(typename Api::Self), std::nothrow);
  if (!memory) {
    LogError("%s", Api::InterceptAllocationFailed);
    return real;
  }
  typename Api::CreatePayload created;
  created.SDKVersion = SDKVersion;
  WriteGlobalRecord(created);
  // With capture off (where the API is wrapped) its objects forward and record nothing.
  return new (memory) typename Api::Self(real);
}
