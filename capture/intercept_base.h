// What every intercept shares: the private part InterceptBase (own count, object id, public
// interface identifier; creation record at construction, destruction record at destruction),
// the two reference models, the private IID_Intercept identifiers by which the capture library
// recognises its own objects among the pointers a game passes back, the unwrap helpers built on
// them, and the capture library's private-data link that ties a resource intercept to its real
// resource.
//
// Every intercept class derives from its Direct3D interface first (the pointer the game holds)
// and from InterceptBase second:
//
//   class Tex8 : public IDirect3DTexture8, public InterceptBase { ... };  // (or via a layer)
//
// Reference models:
// - counted (IDirect3D8/9, devices, Direct3D 9 shaders, declarations, state blocks): the public
//   AddRef/Release record 17/18 and return the own count; internalAddRef/internalRelease move
//   the same count without a record. addCountedReference/dropCountedReference do the counting.
// - resource (textures, surfaces, volumes, buffers): the own count stays 1; AddRef/Release and
//   the internal ones forward to the real resource; the intercept dies with the real resource
//   through an InterceptPrivateDataLink (attachInterceptLink).
//
// This header includes neither d3d8.h nor d3d9.h.
#pragma once
#include <cstdint>
#include <cstring>
#include <new>
#include <windows.h>
#include <unknwn.h>
#include "capture_state.h"
#include "private_data_link.h"  // PrivateDataKey, PrivateDataIsUnknown (shared with the player)
#include "records/command_codes.h"

// The capture library's private interface identifiers. An intercept answers those of its class
// first in QueryInterface, without a record, with an internal reference.
extern const GUID IID_InterceptResource8;     // Tex8 CubeTex8 VolTex8 Surf8 Vol8 VB8 IB8: interface part
extern const GUID IID_InterceptBaseTexture;   // the six texture classes of both APIs: PRIVATE part
extern const GUID IID_InterceptResource9;     // Tex9 CubeTex9 VolTex9 Surf9 Vol9 VB9 IB9: interface part
extern const GUID IID_InterceptShader9;       // VS9 PS9: interface part
extern const GUID IID_InterceptDeclaration9;  // VDecl9: interface part
extern const GUID IID_InterceptStateBlock9;   // SB9: interface part

// Interface identifiers compared byte for byte, as the runtime does.
inline bool SameIid(REFIID a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

class InterceptBase {
 public:
  // Virtual slots in this order: deleting destructor, internal AddRef, internal Release,
  // real-texture accessor.
  virtual ~InterceptBase();  // writes the destruction record, after the concrete destructor
  virtual ULONG internalAddRef() = 0;
  virtual ULONG internalRelease() = 0;
  // Texture classes: their real texture (an IDirect3DBaseTexture8/9, no reference added);
  // everyone else null.
  virtual IUnknown* realTexture();

  uint32_t objectId() const { return objectId_; }
  // True once the game has let go of this intercept for good (its destruction record is written)
  // and for intercepts that a call of such an object handed out: they record nothing at all.
  bool silent() const { return silent_; }
  // While capture is on and this intercept still records.
  bool recording() const { return !silent_ && CaptureOn(); }

  // Lifetime holds: the capture library's own uses of this object (a device binding, a device
  // that may still hand out its IDirect3D intercept). They are no references: the game's counts
  // and the real object's ignore them; they only keep the memory until the last use is gone.
  void hold() { ++holds_; }
  void unhold();
  const GUID& interfaceId() const { return *interfaceId_; }
  uint32_t ownCount() const { return ownCount_; }

  // Writes [object id u32][code u16] to `stream`; the caller has tested CaptureOn().
  void WriteRecordHeader(StreamFile* stream, uint16_t code) const;

 protected:
  // Takes the next object id and, while capture is on, writes [0][1][16 bytes of iid]. The
  // identifier must outlive the intercept (the IID_IDirect3D... constants do).
  explicit InterceptBase(const GUID& publicInterfaceId);

  // Records `payload` on this object while capture is on.
  template <class P>
  void record(P& payload) const {
    NoteCaller();
    if (recording()) WriteRecord(CaptureStreams, objectId_, payload);
  }
  // A record without payload (AddRef 17, Release 18, GetDevice 256 ...).
  void recordCall(uint16_t code) const;

  // Counted model: one reference on the real object per own reference. When drop brings the
  // count to 0 the intercept retires (retire below) and is deleted once nothing holds it and
  // realStillUsable() says no; it returns 0. A release with the count already at 0 has no
  // reference to give back: it changes nothing and returns 0.
  ULONG addCountedReference(IUnknown* real);
  ULONG dropCountedReference(IUnknown* real);
  // The real object may outlive the game's last reference and still be reached through this
  // intercept (a device that its resources keep alive); `lastRealCount` is what the real Release
  // that ended the game's count returned.
  virtual bool realStillUsable(ULONG lastRealCount) const { (void)lastRealCount; return false; }
  // Runs once, when the game's count first reaches 0, before the destruction record (devices and
  // IDirect3D intercepts flush the streams here, so that the record follows the flushed data).
  virtual void beforeRetire() {}

  // The QueryInterface of every intercept. Private identifiers of the class are answered first
  // (no record); then, as the game's call, CmdQueryInterface is recorded with riid, and
  // IID_IUnknown, the public identifier or one of `alsoAnswered` (the interfaces a resource
  // class derives from) yields `interfacePart` with an internal reference. Anything else: null
  // and E_NOINTERFACE; the real object is never asked. A null ppv gets E_POINTER.
  struct PrivateAnswer {
    const GUID* iid;
    void* pointer;  // interface part, or the private part for IID_InterceptBaseTexture
  };
  HRESULT answerQueryInterface(REFIID riid, void** ppv, void* interfacePart,
                               const PrivateAnswer* privateAnswers = nullptr, int privateCount = 0,
                               const GUID* const* alsoAnswered = nullptr, int alsoCount = 0);

  uint32_t ownCount_;

 private:
  // The destruction record, once; from then on nothing of this object is recorded.
  void retire();
  // Tells intercepts constructed during the current call whether its object was silent.
  void NoteCaller() const;
  void deleteIfUnused();

  uint32_t objectId_;
  const GUID* interfaceId_;
  bool silent_ = false;
  bool realUsable_ = false;
  uint32_t holds_ = 0;
};

// The private part of an intercept, given the interface part that answered a private
// identifier (a cross-cast between the two bases); null for anything else.
InterceptBase* InterceptFromInterface(IUnknown* interfacePart);
// The live intercept whose interface part is `interfacePart`, found by address alone, without a
// call through the pointer; null for anything else.
InterceptBase* LiveInterceptHeldAs(const void* interfacePart);

// For an interface part that answered a private identifier: its object id and real object
// (no reference added). The family that answers the identifier provides it (for instance the
// Direct3D 8 resources' Resource8Parts).
typedef bool (*InterceptPartsFn)(IUnknown* answer, uint32_t* id, IUnknown** real);

// The shape of getRes, getShader and getDecl. Null: id 0, S_OK. A pointer that does not answer
// privateIid: id 0, the pointer unchanged, E_FAIL. An intercept: the pointer becomes its real
// object, *id its object id, S_OK; the reference the query took is dropped with
// internalRelease. Runs whether or not capture is on.
HRESULT UnwrapIntercept(IUnknown** object, REFGUID privateIid, InterceptPartsFn parts, uint32_t* id);
// The shape of getBaseTexture: asks IID_InterceptBaseTexture, whose answer is the private part,
// and takes the real object from realTexture().
HRESULT UnwrapBaseTexture(IUnknown** object, uint32_t* id);

// Typed forms for method arguments: translate `arg` in place, log `failureMessage` (the exact
// text of the calling method) when it is no intercept, and give the id to record (0 for null
// and for foreign pointers, which then pass to the real call unchanged).
template <class T>
uint32_t UnwrapOrLog(T*& arg, REFGUID privateIid, InterceptPartsFn parts, const char* failureMessage) {
  IUnknown* object = arg;
  uint32_t id = 0;
  if (FAILED(UnwrapIntercept(&object, privateIid, parts, &id))) LogError("%s", failureMessage);
  arg = static_cast<T*>(object);
  return id;
}
template <class T>
uint32_t UnwrapBaseTextureOrLog(T*& arg, const char* failureMessage) {
  IUnknown* object = arg;
  uint32_t id = 0;
  if (FAILED(UnwrapBaseTexture(&object, &id))) LogError("%s", failureMessage);
  arg = static_cast<T*>(object);
  return id;
}

// The capture variant of the private-data link: stored in a real resource under PrivateDataKey
// with the runtime as its only holder; when the runtime lets the resource go, the link's last
// release destroys its owner (the resource intercept, through its deleting destructor).
// Virtual slots: QueryInterface, AddRef, Release, count increment, count decrement.
class InterceptPrivateDataLink : public IUnknown {
 public:
  explicit InterceptPrivateDataLink(InterceptBase* owner) : count_(1), owner_(owner) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;  // IUnknown, PrivateDataKey
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  virtual ULONG increment();
  virtual ULONG decrement();  // at 0: deletes the owner (when set), then the link

  InterceptBase* owner() const { return owner_; }
  // The link's end leaves the owner alone (used when the runtime refused the link).
  void disown() { owner_ = nullptr; }

 protected:
  virtual ~InterceptPrivateDataLink() = default;

 private:
  ULONG count_;
  InterceptBase* owner_;
};

// Ties `owner` to `resource` (any Direct3D 8 or 9 resource, surface or volume). On success the
// runtime holds the only reference to the link and the resource's destruction deletes owner.
// On failure (no memory, SetPrivateData refused) nothing is stored, owner is left untouched
// (it is usually still being constructed) and the failure is returned.
template <class Resource>
HRESULT attachInterceptLink(Resource* resource, InterceptBase* owner) {
  if (!resource || !owner) return E_POINTER;
  InterceptPrivateDataLink* link = new (std::nothrow) InterceptPrivateDataLink(owner);
  if (!link) return E_OUTOFMEMORY;
  IUnknown* unknown = link;
  HRESULT hr = resource->SetPrivateData(PrivateDataKey, unknown, sizeof(unknown), PrivateDataIsUnknown);
  if (FAILED(hr)) link->disown();
  link->Release();  // from here on the runtime's reference is the only one
  return hr;
}

// The intercept that `resource` already carries, or null when it has none. The reference that
// GetPrivateData added to the link is dropped again; no count of the intercept changes.
template <class Resource>
InterceptBase* findInterceptLink(Resource* resource) {
  if (!resource) return nullptr;
  IUnknown* unknown = nullptr;
  DWORD size = sizeof(unknown);
  if (FAILED(resource->GetPrivateData(PrivateDataKey, &unknown, &size)) || !unknown) return nullptr;
  // Only the capture library stores under PrivateDataKey, and always a link.
  InterceptBase* owner = static_cast<InterceptPrivateDataLink*>(unknown)->owner();
  unknown->Release();  // the runtime still holds the link
  return owner;
}
