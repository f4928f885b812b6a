// The counted reference model, written once for every counted intercept (IDirect3D8/9, the
// devices, the Direct3D 9 shaders, declarations and state blocks): the game's AddRef/Release
// record 17/18, the capture library's own internalAddRef/internalRelease do not, and both move
// the own count by one together with one reference on the real object. When the count reaches
// 0 the intercept retires (InterceptBase). A class whose references also reach further (a
// device holds its owner) widens addReference/dropReference. This header includes neither
// d3d8.h nor d3d9.h.
#pragma once
#include "intercept_base.h"

template <class Real>
class CountedIntercept : public InterceptBase {
 public:
  Real* real() const { return real_; }

  ULONG internalAddRef() override {
    CaptureCallGuard lock;
    return addReference();
  }
  ULONG internalRelease() override {
    CaptureCallGuard lock;
    return dropReference();
  }

 protected:
  // Takes over the reference that the creating call returned.
  CountedIntercept(const GUID& publicInterfaceId, Real* real) : InterceptBase(publicInterfaceId), real_(real) {}

  // The game's AddRef and Release: recorded, then the same counting.
  ULONG recordedAddRef() {
    CaptureCallGuard lock;
    recordCall(CmdAddRef);
    return addReference();
  }
  // The last release may delete this intercept inside the call.
  ULONG recordedRelease() {
    CaptureCallGuard lock;
    recordCall(CmdRelease);
    return dropReference();
  }

  virtual ULONG addReference() { return addCountedReference(real_); }
  virtual ULONG dropReference() { return dropCountedReference(real_); }

  Real* real_;
};
