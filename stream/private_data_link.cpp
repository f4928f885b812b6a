/*
 * Reference counting of the link that ties a replay object's life to its resource: the last
 * Release deletes the link, then drops the owner's reference.
 */
#include "private_data_link.h"

// {5C3B7E21-94AF-4D6E-B1C8-7A2F0E9D4B63}: the system's own; no Direct3D or game identifier.
extern const GUID PrivateDataKey = {0x5c3b7e21, 0x94af, 0x4d6e, {0xb1, 0xc8, 0x7a, 0x2f, 0x0e, 0x9d, 0x4b, 0x63}};

HRESULT STDMETHODCALLTYPE PrivateDataLink::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, PrivateDataKey)) {
    *out = static_cast<IUnknown*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE PrivateDataLink::AddRef() { return ++refCount_; }

ULONG STDMETHODCALLTYPE PrivateDataLink::Release() {
  if (--refCount_ > 0) return refCount_;
  // Copied first, because the member is gone after delete this; null after disown().
  ReplayObject* owner = owner_;
  delete this;
  if (owner) owner->Release();
  return 0;
}
