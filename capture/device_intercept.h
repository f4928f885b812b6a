// What D3D8Dev and D3DDev9 share: the counting over the real device and the owner, the recorded
// AddRef/Release, and the recording helpers. Self is the device class (its beforeLastRelease()
// runs when the last reference goes); RealDevice and Owner are the API's real device and
// IDirect3D intercept, so the two APIs' instances never share a symbol. This header includes
// neither d3d8.h nor d3d9.h.
#pragma once
#include <cstdint>
#include "intercept_base.h"

template <class Self, class RealDevice, class Owner>
class DeviceInterceptBase : public InterceptBase {
 public:
  RealDevice* realDevice() const { return real_; }

  // Private part: references the capture library takes for itself, unrecorded; they move the
  // same counts as the public AddRef and Release.
  ULONG internalAddRef() override {
    CaptureCallGuard lock;
    return addReference();
  }
  ULONG internalRelease() override {
    CaptureCallGuard lock;
    return dropReference();
  }

 protected:
  DeviceInterceptBase(const GUID& publicInterfaceId, Owner* owner, RealDevice* real)
      : InterceptBase(publicInterfaceId), real_(real), owner_(owner) {
    static_cast<InterceptBase*>(owner_)->hold();  // GetDirect3D may hand it out as long as we live
  }
  ~DeviceInterceptBase() override { static_cast<InterceptBase*>(owner_)->unhold(); }

  // The game's last release need not end the real device: its resources hold it, and the game
  // may still reach it through them (GetDevice) or through its old pointer. The intercept then
  // lives on, recording nothing, until a release through it is the real device's last.
  bool realStillUsable(ULONG lastRealCount) const override { return lastRealCount != 0; }
  // The destruction record follows the flushed data.
  void beforeRetire() override { FlushCaptureStreams(); }

  // The game's AddRef and Release: recorded, then the same counting.
  ULONG recordedAddRef() {
    CaptureCallGuard lock;
    recordCall(CmdAddRef);
    return addReference();
  }
  ULONG recordedRelease() {
    CaptureCallGuard lock;
    recordCall(CmdRelease);
    return dropReference();
  }

  // One on the real device, one internal on the owner, own count + 1.
  ULONG addReference() {
    static_cast<InterceptBase*>(owner_)->internalAddRef();
    return addCountedReference(real_);
  }
  // The reverse; the last one retires the device before the owner drops.
  ULONG dropReference() {
    if (ownCount_ == 0) return 0;  // released once too often: nothing to give back
    if (ownCount_ == 1) static_cast<Self*>(this)->beforeLastRelease();
    InterceptBase* owner = owner_;
    ULONG count = dropCountedReference(real_);  // may destroy this device
    owner->internalRelease();  // afterwards, so the owner never retires before its device
    return count;
  }

  template <class P>
  void recordPayload(P payload) { record(payload); }
  // Payload fields are u32; enumerations and BOOLs go in as their bits.
  template <class T>
  static constexpr uint32_t U(T value) { return static_cast<uint32_t>(value); }
  void logUnimplemented(const char* message) const {
    if (recording()) LogError("%s", message);
  }

  RealDevice* real_;
  Owner* owner_;
};
