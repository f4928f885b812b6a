// The layer shared by the Direct3D 9 shader, declaration and state-block intercepts: counted
// references, the QueryInterface that answers the class's private identifier first, and
// GetDevice. Unlike resources these objects carry no private-data link.
//
// Counts: the own count starts at 1 for the creating call's reference. AddRef/Release
// (recorded) and internalAddRef/internalRelease (unrecorded) each move it by one together with
// one reference on the real object; at 0 the intercept is deleted and its destruction record
// written. No reference is held on the owner device.
#pragma once
#include "resource9_wrap.h"

// The live counted intercepts by their real object, kept by their construction and destruction:
// what the runtime hands out (the shader or declaration it has bound) leads back to its
// intercept. An intercept leaves the lookup when the game lets go of it for good, since its real
// object may then die and its address be reused while a binding still holds the intercept.
void RememberCounted9(IUnknown* real, IUnknown* interfacePart, InterceptBase* intercept, const GUID& kind);
void ForgetCounted9(IUnknown* real, IUnknown* interfacePart);
// For the game's pointer to a live intercept of the kind `kind` (its private identifier): its
// real object into *object and its id; false, changing nothing, for anything else. It never
// calls through the pointer.
bool UnwrapLiveCounted9(IUnknown** object, const GUID& kind, uint32_t* id);
// The interface part of the live intercept of `real`; null when it has none.
IUnknown* FindCounted9(IUnknown* real);

template <class Interface>
class CountedIntercept9 : public Interface, public InterceptBase {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    CaptureCallGuard lock;
    Interface* self = this;
    const PrivateAnswer mine = {privateIid_, self};
    return answerQueryInterface(riid, ppv, self, &mine, 1);
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    CaptureCallGuard lock;
    recordCall(CmdAddRef);
    return addCountedReference(real_);
  }
  // The last release deletes this intercept inside the call.
  ULONG STDMETHODCALLTYPE Release() override {
    CaptureCallGuard lock;
    recordCall(CmdRelease);
    return dropCountedReference(real_);
  }
  HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice9** ppDevice) override {
    CaptureCallGuard lock;
    recordCall(CmdGetDevice);
    return HandOutOwnerDevice(owner_, real_, ppDevice);
  }

  ULONG internalAddRef() override {
    CaptureCallGuard lock;
    return addCountedReference(real_);
  }
  ULONG internalRelease() override {
    CaptureCallGuard lock;
    return dropCountedReference(real_);
  }

  Interface* real() const { return real_; }

 protected:
  // Takes over the reference the creating call returned. privateIid: the IID_Intercept
  // identifier of the class's kind, which must outlive the intercept.
  CountedIntercept9(const GUID& publicInterfaceId, const GUID& privateIid, Interface* real, const Owner9& owner)
      : InterceptBase(publicInterfaceId), real_(real), owner_(KeepResourceOwner(owner)), privateIid_(&privateIid) {
    RememberCounted9(real_, static_cast<Interface*>(this), this, privateIid);
  }
  ~CountedIntercept9() override { ForgetCounted9(real_, static_cast<Interface*>(this)); }
  void beforeRetire() override { ForgetCounted9(real_, static_cast<Interface*>(this)); }

 private:
  Interface* real_;
  Owner9 owner_;
  const GUID* privateIid_;
};

// For an interface part that answered a private identifier of a counted Direct3D 9 intercept:
// its id and real object, no reference added; false when it is none of them.
template <class Interface>
bool CountedIntercept9Parts(IUnknown* answer, uint32_t* id, IUnknown** real) {
  *id = 0;
  *real = nullptr;
  auto* intercept = answer ? dynamic_cast<CountedIntercept9<Interface>*>(answer) : nullptr;
  if (!intercept) return false;
  *id = intercept->objectId();
  *real = intercept->real();
  return true;
}
