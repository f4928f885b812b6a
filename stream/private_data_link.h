// The player's link between a real Direct3D resource and its replay object: a minimal IUnknown
// stored as private data in the resource, so that the replay object dies with the resource.
// Works for Direct3D 8 and 9 resources alike (their SetPrivateData and GetPrivateData have the
// same shape); this header includes neither API.
#pragma once
#include <windows.h>
#include <unknwn.h>
#include <new>
#include "object_table.h"

// The private-data slot of the system in every real resource, for the player and the capture
// library alike; the link also answers it in QueryInterface.
extern const GUID PrivateDataKey;

// SetPrivateData flag that makes the runtime hold (AddRef) the stored IUnknown: D3DSPD_IUNKNOWN
// of both APIs.
constexpr DWORD PrivateDataIsUnknown = 0x00000001;

class PrivateDataLink final : public IUnknown {
 public:
  // Takes over the owner's initial reference; the final Release gives it back.
  explicit PrivateDataLink(ReplayObject* owner) : refCount_(1), owner_(owner) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;  // at 0: releases the owner, then itself

  ReplayObject* owner() const { return owner_; }
  // After this the link's end leaves the owner alone (a link the runtime refused).
  void disown() { owner_ = nullptr; }

 private:
  ~PrivateDataLink() = default;
  ULONG refCount_;
  ReplayObject* owner_;
};

// Stores a new link owned by owner in resource. On success the runtime holds the only reference
// and the resource's destruction releases owner once (the owner's destructor must then not touch
// the resource, which is being destroyed). On failure nothing is stored, the owner is left
// exactly as it was (it is usually still being constructed) and the failure is returned: the
// caller then owns the owner's initial reference and treats it as a failed creation.
template <class Resource>
HRESULT attachPrivateDataLink(Resource* resource, ReplayObject* owner) {
  if (!resource || !owner) return E_POINTER;
  PrivateDataLink* link = new (std::nothrow) PrivateDataLink(owner);
  if (!link) return E_OUTOFMEMORY;
  IUnknown* unknown = link;
  HRESULT hr = resource->SetPrivateData(PrivateDataKey, unknown, sizeof(unknown), PrivateDataIsUnknown);
  if (FAILED(hr)) link->disown();
  link->Release();  // from here on the runtime's reference is the only one
  return hr;
}

// True when resource already carries a link: it has a replay object (stored in *owner when
// asked). The reference that GetPrivateData added to the link is dropped again.
template <class Resource>
bool findPrivateDataLink(Resource* resource, ReplayObject** owner = nullptr) {
  if (owner) *owner = nullptr;
  if (!resource) return false;
  IUnknown* unknown = nullptr;
  DWORD size = sizeof(unknown);
  if (FAILED(resource->GetPrivateData(PrivateDataKey, &unknown, &size)) || !unknown) return false;
  if (owner) *owner = static_cast<PrivateDataLink*>(unknown)->owner();
  unknown->Release();  // the runtime still holds the link
  return true;
}
