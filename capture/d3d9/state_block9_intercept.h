// The Direct3D 9 state block the game holds: a counted intercept whose Capture and Apply are
// recorded and forwarded. What Apply changes on the device is not tracked here.
#pragma once
#include "counted_intercept9.h"

class SB9 final : public CountedIntercept9<IDirect3DStateBlock9> {
 public:
  // Takes over the reference that CreateStateBlock or EndStateBlock returned.
  SB9(IDirect3DStateBlock9* real, const Owner9& owner)
      : CountedIntercept9(IID_IDirect3DStateBlock9, IID_InterceptStateBlock9, real, owner) {}

  HRESULT STDMETHODCALLTYPE Capture() override {
    CaptureCallGuard lock;
    recordCall(CmdCapture);
    return real()->Capture();
  }
  HRESULT STDMETHODCALLTYPE Apply() override {
    CaptureCallGuard lock;
    recordCall(CmdApply);
    return real()->Apply();
  }
};
