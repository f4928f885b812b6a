// The layer shared by the Direct3D 9 shader, declaration and state-block intercepts: counted
// references, the QueryInterface that answers the class's private identifier first, and
// GetDevice. Unlike resources these objects carry no private-data link.
//
// Counts: the counted model of CountedIntercept, the own count starting at 1 for the creating
// call's reference. No reference is held on the owner device.
#pragma once
#include "../counted_intercept.h"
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
class CountedIntercept9 : public Interface, public CountedIntercept<Interface> {
  using Counted = CountedIntercept<Interface>;

 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    CaptureCallGuard lock;
    Interface* self = this;
    const InterceptBase::PrivateAnswer mine = {privateIid_, self};
    return this->answerQueryInterface(riid, ppv, self, &mine, 1);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return this->recordedAddRef(); }
  // The last release deletes this intercept inside the call.
  ULONG STDMETHODCALLTYPE Release() override { return this->recordedRelease(); }
  HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice9** ppDevice) override {
    CaptureCallGuard lock;
    if (ppDevice) this->recordCall(CmdGetDevice);  // a null out-pointer hands out nothing
    return HandOutOwnerDevice(owner_, this->real_, ppDevice);
  }

 protected:
  // Takes over the reference the creating call returned. privateIid: the IID_Intercept
  // identifier of the class's kind, which must outlive the intercept.
  CountedIntercept9(const GUID& publicInterfaceId, const GUID& privateIid, Interface* real, const Owner9& owner)
      : Counted(publicInterfaceId, real), owner_(KeepResourceOwner(owner)), privateIid_(&privateIid) {
    RememberCounted9(real, static_cast<Interface*>(this), this, privateIid);
  }
  ~CountedIntercept9() override { ForgetCounted9(this->real_, static_cast<Interface*>(this)); }
  void beforeRetire() override { ForgetCounted9(this->real_, static_cast<Interface*>(this)); }

 private:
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
