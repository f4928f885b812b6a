// The layers that every resource intercept of both APIs shares: ResourceIntercept (the link to
// the real resource and the methods all resource interfaces have) and BaseTextureIntercept (the
// methods of the base-texture interface and the real-texture accessor).
//
// Both are templates over the wrapped interface and an API description, so that this header
// includes neither d3d8.h nor d3d9.h. An API description looks like this:
//
//   struct Api8 {
//     using Device = IDirect3DDevice8;            // what GetDevice hands out
//     using BaseTexture = IDirect3DBaseTexture8;  // what realTexture() answers as
//     using ResourceType = D3DRESOURCETYPE;
//     using TextureFilterType = D3DTEXTUREFILTERTYPE;
//     static const GUID& ResourceIid() { return IID_InterceptResource8; }         // private
//     static const GUID& BaseTextureIid() { return IID_IDirect3DBaseTexture8; }   // public
//     static const GUID& ResourceInterfaceIid() { return IID_IDirect3DResource8; }
//     ...
//   };
// (the whole description, with what the texture, surface, volume and buffer layers and the
// wraps need as well, is Api8 in d3d8/resource8_wrap.h and Api9 in d3d9/resource9_wrap.h).
//
// Reference model: the own count of InterceptBase stays 1. AddRef and Release (recorded) and
// internalAddRef and internalRelease (not recorded) all move the real resource's count only;
// the intercept dies with the real resource when the runtime releases its private-data link.
#pragma once
#include <cstring>
#include "intercept_base.h"
#include "lock_record.h"
#include "records/resource_payloads.h"
#include "records/top_level_payloads.h"

// Both APIs' D3DERR_INVALIDCALL.
constexpr HRESULT ResourceInvalidCall = static_cast<HRESULT>(0x8876086Cu);

// Device intercepts that own resource intercepts. A resource holds no reference on its device,
// and the device intercept may die (the game released it) while the real device lives on for
// the real resource; the device's destructor announces its end here so that such a resource
// never hands out a dead intercept. Owners are told apart by object id as well, since a new
// device may be allocated where a dead one was.
void RememberResourceOwner(InterceptBase* owner);
void ResourceOwnerGone(InterceptBase* owner);
bool ResourceOwnerAlive(const InterceptBase* owner, uint32_t ownerId);

// The device intercept that created or handed out a resource: its private part (for internal
// references) and its interface part (what the game holds). No reference is held on it.
template <class Device>
struct ResourceOwner {
  InterceptBase* base = nullptr;
  Device* device = nullptr;
  uint32_t id = 0;  // the owner's object id, set when a resource intercept takes it

  bool alive() const { return ResourceOwnerAlive(base, id); }
};

// The owner as an object of the device keeps it: with the device's id, and registered so that
// alive() can tell when the device intercept has died.
template <class Device>
ResourceOwner<Device> KeepResourceOwner(const ResourceOwner<Device>& owner) {
  ResourceOwner<Device> kept = owner;
  kept.id = owner.base ? owner.base->objectId() : 0;
  RememberResourceOwner(owner.base);
  return kept;
}

// GetDevice of every object a device intercept owns (resources, and the Direct3D 9 shaders,
// declarations and state blocks), after its record: the owner device intercept with an internal
// reference; the real object's GetDevice is not called. Once the game has released that
// intercept for good, the real device (which lives on for the object) is all there is to hand out.
template <class Device, class Real>
HRESULT HandOutOwnerDevice(const ResourceOwner<Device>& owner, Real* real, Device** ppDevice) {
  if (!ppDevice) return ResourceInvalidCall;  // the runtime refuses it; never write through null
  if (!owner.alive()) {
    LogError("ResourceIntercept::GetDevice: Device intercept already destroyed");
    return real->GetDevice(ppDevice);
  }
  owner.base->internalAddRef();
  *ppDevice = owner.device;
  return S_OK;
}

// The private part shared by every resource intercept, independent of the interface, so that
// the unwrap helpers can reach the real resource of any of them.
class ResourceInterceptBase : public InterceptBase {
 public:
  IUnknown* realUnknown() const { return realUnknown_; }
  ULONG internalAddRef() override { return realUnknown_->AddRef(); }
  ULONG internalRelease() override { return releaseReal(); }

 protected:
  ResourceInterceptBase(const GUID& publicInterfaceId, IUnknown* real)
      : InterceptBase(publicInterfaceId), realUnknown_(real) {}

  // Ties this intercept to its real resource. When the runtime refuses the link the intercept
  // cannot learn from the runtime when the resource dies; it then dies itself when a release
  // brings the real count to 0 (see releaseReal), and the failure is logged.
  template <class Resource>
  void attachLink(Resource* real) {
    linked_ = SUCCEEDED(attachInterceptLink(real, this));
    if (!linked_) LogError("ResourceIntercept::ResourceIntercept: Unable to SetPrivateData of PrivateDataLink");
  }

  // Releases one real reference. A linked intercept may be destroyed by the runtime inside this
  // call, so nothing of this object is touched after the real Release.
  ULONG releaseReal() {
    const bool linked = linked_;
    const ULONG count = realUnknown_->Release();
    if (count == 0 && !linked) delete this;
    return count;
  }

 private:
  IUnknown* realUnknown_;
  bool linked_ = false;
};

// For an interface part that answered a resource identifier of IID_Intercept (Direct3D 8 or 9):
// its id and real resource, no reference added. False for anything else.
inline bool ResourceInterceptParts(IUnknown* answer, uint32_t* id, IUnknown** real) {
  *id = 0;
  *real = nullptr;
  ResourceInterceptBase* intercept = answer ? dynamic_cast<ResourceInterceptBase*>(answer) : nullptr;
  if (!intercept) return false;
  *id = intercept->objectId();
  *real = intercept->realUnknown();
  return true;
}

// The intercept of `Wanted` kind that a real resource already carries, or null. No count
// changes (the reference that GetPrivateData adds to the link is dropped again).
template <class Wanted, class Resource>
Wanted* FindIntercept(Resource* real) {
  InterceptBase* owner = findInterceptLink(real);
  return owner ? dynamic_cast<Wanted*>(owner) : nullptr;
}

// The intercept that a real resource already carries, or the real resource itself when it has
// none (one the capture never wrapped).
template <class Resource>
Resource* FindInterceptOrReal(Resource* real) {
  Resource* intercept = FindIntercept<Resource>(real);
  return intercept ? intercept : real;
}

// What GetTexture of both devices hands out after the real call: the intercept that the real
// texture's private-data link names, which takes over the reference the real call added; a
// texture without one (one the capture never wrapped) goes out as it is.
template <class BaseTexture>
HRESULT HandOutBoundTexture(HRESULT hr, BaseTexture** texture) {
  if (SUCCEEDED(hr) && texture && *texture) *texture = FindInterceptOrReal(*texture);
  return hr;
}

// Methods common to all resource interfaces of one API. Interfaces without the priority group
// (Direct3D 8 surfaces, the volumes of both APIs) simply never call those members, which as
// class-template members are then never compiled for them.
template <class Interface, class Api>
class ResourceIntercept : public Interface, public ResourceInterceptBase {
 public:
  using Device = typename Api::Device;

  ULONG STDMETHODCALLTYPE AddRef() override {
    CaptureCallGuard lock;
    recordCall(CmdAddRef);
    return internalAddRef();
  }

  // The last release destroys this intercept inside the real call (through the link).
  ULONG STDMETHODCALLTYPE Release() override {
    CaptureCallGuard lock;
    recordCall(CmdRelease);
    return releaseReal();
  }

  // Hands out the owner device intercept (HandOutOwnerDevice); a null out-pointer, which hands
  // out nothing, is not recorded.
  HRESULT STDMETHODCALLTYPE GetDevice(Device** ppDevice) override {
    CaptureCallGuard lock;
    if (ppDevice) recordCall(CmdGetDevice);
    return HandOutOwnerDevice(owner_, real_, ppDevice);
  }

  // The game's own private data lies beside the link, under the game's identifiers.
  HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID refguid, const void* pData, DWORD SizeOfData,
                                           DWORD Flags) override {
    CaptureCallGuard lock;
    recordCall(CmdSetPrivateData);
    return real_->SetPrivateData(refguid, pData, SizeOfData, Flags);
  }
  HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID refguid, void* pData, DWORD* pSizeOfData) override {
    CaptureCallGuard lock;
    recordCall(CmdGetPrivateData);
    return real_->GetPrivateData(refguid, pData, pSizeOfData);
  }
  HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID refguid) override {
    CaptureCallGuard lock;
    recordCall(CmdFreePrivateData);
    return real_->FreePrivateData(refguid);
  }

  // The priority group: textures, buffers and Direct3D 9 surfaces.
  DWORD STDMETHODCALLTYPE SetPriority(DWORD PriorityNew) {
    CaptureCallGuard lock;
    SetPriorityPayload p;
    p.PriorityNew = PriorityNew;
    record(p);
    return real_->SetPriority(PriorityNew);
  }
  DWORD STDMETHODCALLTYPE GetPriority() {
    CaptureCallGuard lock;
    recordCall(CmdGetPriority);
    return real_->GetPriority();
  }
  void STDMETHODCALLTYPE PreLoad() {
    CaptureCallGuard lock;
    recordCall(CmdPreLoad);
    real_->PreLoad();
  }
  typename Api::ResourceType STDMETHODCALLTYPE GetType() {
    CaptureCallGuard lock;
    recordCall(CmdGetType);
    return real_->GetType();
  }

  Interface* real() const { return real_; }
  const ResourceOwner<Device>& owner() const { return owner_; }

 protected:
  // Called only for a real resource that has no intercept yet, after the real call succeeded.
  // Takes over the reference that call returned; adds none to the resource or the owner.
  ResourceIntercept(const GUID& publicInterfaceId, Interface* real, const ResourceOwner<Device>& owner)
      : ResourceInterceptBase(publicInterfaceId, real), real_(real), owner_(KeepResourceOwner(owner)) {
    attachLink(real);
  }

  // The QueryInterface of resource intercepts: the API's resource identifier answers the
  // interface part without a record (and textures' base-texture identifier their private part,
  // through privateBaseTexture); everything else is the game's query, recorded, and answered
  // for IID_IUnknown, the intercept's own identifier and `alsoAnswered`. The real resource is
  // never asked.
  HRESULT answerResourceQuery(REFIID riid, void** ppv, const GUID* const* alsoAnswered, int alsoCount,
                              InterceptBase* privateBaseTexture = nullptr) {
    void* self = static_cast<Interface*>(this);
    const PrivateAnswer privateAnswers[] = {{&Api::ResourceIid(), self},
                                            {&IID_InterceptBaseTexture, privateBaseTexture}};
    return answerQueryInterface(riid, ppv, self, privateAnswers, privateBaseTexture ? 2 : 1, alsoAnswered,
                                alsoCount);
  }

 private:
  Interface* real_;
  ResourceOwner<Device> owner_;
};

// Methods of the base-texture interface that the three texture classes of one API share, and
// the real-texture accessor that getBaseTexture relies on.
template <class Interface, class Api>
class BaseTextureIntercept : public ResourceIntercept<Interface, Api> {
  using Layer = ResourceIntercept<Interface, Api>;

 public:
  // Textures also answer the base-texture and resource interfaces of their API.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    CaptureCallGuard lock;
    const GUID* const also[] = {&Api::BaseTextureIid(), &Api::ResourceInterfaceIid()};
    return this->answerResourceQuery(riid, ppv, also, 2, this);
  }

  DWORD STDMETHODCALLTYPE SetLOD(DWORD LODNew) override {
    CaptureCallGuard lock;
    SetLODPayload p;
    p.LODNew = LODNew;
    this->record(p);
    return this->real()->SetLOD(LODNew);
  }
  DWORD STDMETHODCALLTYPE GetLOD() override {
    CaptureCallGuard lock;
    this->recordCall(CmdGetLOD);
    return this->real()->GetLOD();
  }
  DWORD STDMETHODCALLTYPE GetLevelCount() override {
    CaptureCallGuard lock;
    this->recordCall(CmdGetLevelCount);
    return this->real()->GetLevelCount();
  }

  // Automatic mipmap generation, which only Direct3D 9 textures have: the Direct3D 8 classes
  // never call these members, which as class-template members are then never compiled for them.
  HRESULT STDMETHODCALLTYPE SetAutoGenFilterType(typename Api::TextureFilterType FilterType) {
    CaptureCallGuard lock;
    SetAutoGenFilterTypePayload p;
    p.FilterType = FilterType;
    this->record(p);
    return this->real()->SetAutoGenFilterType(FilterType);
  }
  typename Api::TextureFilterType STDMETHODCALLTYPE GetAutoGenFilterType() {
    CaptureCallGuard lock;
    this->recordCall(CmdGetAutoGenFilterType);
    return this->real()->GetAutoGenFilterType();
  }
  void STDMETHODCALLTYPE GenerateMipSubLevels() {
    CaptureCallGuard lock;
    this->recordCall(CmdGenerateMipSubLevels);
    this->real()->GenerateMipSubLevels();
  }

  IUnknown* realTexture() override {
    return static_cast<typename Api::BaseTexture*>(this->real());
  }

 protected:
  BaseTextureIntercept(const GUID& publicInterfaceId, Interface* real,
                       const ResourceOwner<typename Api::Device>& owner)
      : Layer(publicInterfaceId, real, owner) {}
};

// Texel capture shared by texture levels, cube faces, surfaces and volumes of both APIs.
// A lock record is empty (null bits) until a writable lock succeeds and again after its unlock,
// so an unlock that has no successful lock outstanding (never locked, unlocked twice, a failed
// lock) writes no texels and never reads through a stale pointer; the player keeps its records
// the same way.

// After the real LockRect: takes the caller's locked rectangle into `record`. True when the
// lock succeeded for writing, so that the caller measures the region; a read-only lock empties
// the record; a failed lock leaves it as it was (a lock still pending keeps its memory).
template <class LockedRect>
bool TakeRectLock(LockRecord& record, HRESULT realResult, const LockedRect* locked, DWORD flags) {
  if (FAILED(realResult) || !locked) return false;
  if (flags & 0x10) {  // D3DLOCK_READONLY: nothing to capture
    record.bits = nullptr;
    return false;
  }
  record.pitch = locked->Pitch;
  record.bits = static_cast<uint8_t*>(locked->pBits);
  record.rowBytes = record.rows = 0;
  return record.bits != nullptr;
}

template <class LockedBox>
bool TakeBoxLock(BoxLockRecord& record, HRESULT realResult, const LockedBox* locked, DWORD flags) {
  if (FAILED(realResult) || !locked) return false;
  if (flags & 0x10) {
    record.bits = nullptr;
    return false;
  }
  record.rowPitch = locked->RowPitch;
  record.slicePitch = locked->SlicePitch;
  record.bits = static_cast<uint8_t*>(locked->pBits);
  record.rowBytes = record.rows = record.slices = 0;
  return record.bits != nullptr;
}

// Before the real unlock (the texels are read from the locked memory): appends the locked region
// to the texture stream while capture is on, then empties the record.
// An intercept that records nothing any more (its unlock record step said so) writes no texels.
inline void CaptureRectUnlock(LockRecord& record) {
  if (CaptureOn() && !CaptureCallerSilent()) record.writeRows(TextureStream());
  record.bits = nullptr;
}
inline void CaptureBoxUnlock(BoxLockRecord& record) {
  if (CaptureOn() && !CaptureCallerSilent()) record.writeBox(TextureStream());
  record.bits = nullptr;
}
