#include "intercept_base.h"
#include <cstdint>
#include <unordered_set>
#include "records/global_payloads.h"
#include "records/top_level_payloads.h"

// The system's own identifiers; none of them is a Direct3D or game identifier.
// {3A61C0F2-5B7E-4C19-9D2A-0E14B7C3A801} ... {3A61C0F2-5B7E-4C19-9D2A-0E14B7C3A806}
extern const GUID IID_InterceptResource8 = {0x3a61c0f2, 0x5b7e, 0x4c19, {0x9d, 0x2a, 0x0e, 0x14, 0xb7, 0xc3, 0xa8, 0x01}};
extern const GUID IID_InterceptBaseTexture = {0x3a61c0f2, 0x5b7e, 0x4c19, {0x9d, 0x2a, 0x0e, 0x14, 0xb7, 0xc3, 0xa8, 0x02}};
extern const GUID IID_InterceptResource9 = {0x3a61c0f2, 0x5b7e, 0x4c19, {0x9d, 0x2a, 0x0e, 0x14, 0xb7, 0xc3, 0xa8, 0x03}};
extern const GUID IID_InterceptShader9 = {0x3a61c0f2, 0x5b7e, 0x4c19, {0x9d, 0x2a, 0x0e, 0x14, 0xb7, 0xc3, 0xa8, 0x04}};
extern const GUID IID_InterceptDeclaration9 = {0x3a61c0f2, 0x5b7e, 0x4c19, {0x9d, 0x2a, 0x0e, 0x14, 0xb7, 0xc3, 0xa8, 0x05}};
extern const GUID IID_InterceptStateBlock9 = {0x3a61c0f2, 0x5b7e, 0x4c19, {0x9d, 0x2a, 0x0e, 0x14, 0xb7, 0xc3, 0xa8, 0x06}};

namespace {
// The private parts of every intercept alive, by address. Never destroyed: intercepts may still
// die while the process winds down.
std::unordered_set<uintptr_t>& LiveIntercepts() {
  static auto* live = new std::unordered_set<uintptr_t>();
  return *live;
}
}  // namespace

InterceptBase::InterceptBase(const GUID& publicInterfaceId)
    : ownCount_(1), objectId_(0), interfaceId_(&publicInterfaceId) {
  CaptureCallGuard lock;  // the id order must equal the creation-record order
  LiveIntercepts().insert(reinterpret_cast<uintptr_t>(this));
  // Handed out by a call of an object the game has already released: the replay has no object
  // to issue that call on, so this one stays out of the recording (no id, no records).
  if (CaptureCallerSilent()) {
    silent_ = true;
    return;
  }
  objectId_ = NextObjectId();
  CreateObjectPayload created;
  created.InterfaceId = interfaceId_;
  WriteGlobalRecord(created);
}

InterceptBase::~InterceptBase() {
  CaptureCallGuard lock;
  LiveIntercepts().erase(reinterpret_cast<uintptr_t>(this));
  if (silent_) return;  // retired earlier (record written then) or never recorded
  DestroyObjectPayload destroyed;
  destroyed.ObjectId = objectId_;
  WriteGlobalRecord(destroyed);
}

void InterceptBase::retire() {
  if (silent_) return;
  beforeRetire();
  DestroyObjectPayload destroyed;
  destroyed.ObjectId = objectId_;
  WriteGlobalRecord(destroyed);
  silent_ = true;
}

void InterceptBase::NoteCaller() const { SetCaptureCallerSilent(silent_); }

void InterceptBase::unhold() {
  CaptureCallGuard lock;
  if (holds_ > 0) --holds_;
  deleteIfUnused();
}

void InterceptBase::deleteIfUnused() {
  if (ownCount_ == 0 && holds_ == 0 && !realUsable_) delete this;
}

IUnknown* InterceptBase::realTexture() { return nullptr; }

void InterceptBase::WriteRecordHeader(StreamFile* stream, uint16_t code) const {
  StreamFile* streams[3] = {stream, nullptr, nullptr};
  PayloadWriter writer(streams);
  writer.header(objectId_, code);
}

void InterceptBase::recordCall(uint16_t code) const {
  NoteCaller();
  if (recording()) WriteRecordHeader(CommandStream(), code);
}

ULONG InterceptBase::addCountedReference(IUnknown* real) {
  real->AddRef();
  return ++ownCount_;
}

ULONG InterceptBase::dropCountedReference(IUnknown* real) {
  if (ownCount_ == 0) return 0;  // released once too often: nothing of ours to give back
  const ULONG realCount = real->Release();
  if (--ownCount_ > 0) return ownCount_;
  realUsable_ = realStillUsable(realCount);
  retire();
  deleteIfUnused();  // this object may be gone from here on
  return 0;
}

HRESULT InterceptBase::answerQueryInterface(REFIID riid, void** ppv, void* interfacePart,
                                            const PrivateAnswer* privateAnswers, int privateCount,
                                            const GUID* const* alsoAnswered, int alsoCount) {
  for (int i = 0; i < privateCount; ++i) {
    if (SameIid(riid, *privateAnswers[i].iid)) {
      if (!ppv) return E_POINTER;
      internalAddRef();
      *ppv = privateAnswers[i].pointer;
      return S_OK;
    }
  }
  QueryInterfacePayload query;
  query.Riid = &riid;
  record(query);
  if (!ppv) return E_POINTER;  // never write through the game's null
  bool answered = SameIid(riid, IID_IUnknown) || SameIid(riid, *interfaceId_);
  for (int i = 0; i < alsoCount && !answered; ++i) answered = SameIid(riid, *alsoAnswered[i]);
  if (!answered) {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  internalAddRef();
  *ppv = interfacePart;
  return S_OK;
}

InterceptBase* LiveInterceptHeldAs(const void* interfacePart) {
  if (!interfacePart) return nullptr;
  // The private part follows the interface's one method-table pointer (see the class layout
  // above); only an address that is a live intercept's counts, nothing is read.
  const uintptr_t candidate = reinterpret_cast<uintptr_t>(interfacePart) + sizeof(void*);
  CaptureCallGuard lock;
  return LiveIntercepts().count(candidate) ? reinterpret_cast<InterceptBase*>(candidate) : nullptr;
}

InterceptBase* InterceptFromInterface(IUnknown* interfacePart) {
  return interfacePart ? dynamic_cast<InterceptBase*>(interfacePart) : nullptr;
}

HRESULT UnwrapIntercept(IUnknown** object, REFGUID privateIid, InterceptPartsFn parts, uint32_t* id) {
  *id = 0;
  if (!*object) return S_OK;
  void* answer = nullptr;
  if (FAILED((*object)->QueryInterface(privateIid, &answer)) || !answer) return E_FAIL;
  IUnknown* interfacePart = static_cast<IUnknown*>(answer);
  InterceptBase* intercept = InterceptFromInterface(interfacePart);
  uint32_t answerId = 0;
  IUnknown* real = nullptr;
  if (!intercept || !parts || !parts(interfacePart, &answerId, &real) || !real) {
    // Something answered our identifier without being one of ours: leave it as the game gave it.
    if (intercept) intercept->internalRelease();
    return E_FAIL;
  }
  const bool silent = intercept->silent();
  intercept->internalRelease();  // the intercept lives on: the game still holds it
  *object = real;
  *id = silent ? 0 : answerId;  // released for good or never recorded: no object in the replay
  return S_OK;
}

HRESULT UnwrapBaseTexture(IUnknown** object, uint32_t* id) {
  *id = 0;
  if (!*object) return S_OK;
  // Known by its address first: a game may overwrite the method table of a texture it binds.
  if (InterceptBase* known = LiveInterceptHeldAs(*object)) {
    if (IUnknown* real = known->realTexture()) {
      *object = real;
      *id = known->silent() ? 0 : known->objectId();
      return S_OK;
    }
  }
  void* answer = nullptr;
  if (FAILED((*object)->QueryInterface(IID_InterceptBaseTexture, &answer)) || !answer) return E_FAIL;
  InterceptBase* intercept = static_cast<InterceptBase*>(answer);
  IUnknown* real = intercept->realTexture();
  uint32_t answerId = intercept->silent() ? 0 : intercept->objectId();
  intercept->internalRelease();
  if (!real) return E_FAIL;
  *object = real;
  *id = answerId;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE InterceptPrivateDataLink::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (SameIid(riid, IID_IUnknown) || SameIid(riid, PrivateDataKey)) {
    *ppv = static_cast<IUnknown*>(this);
    increment();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE InterceptPrivateDataLink::AddRef() { return increment(); }
ULONG STDMETHODCALLTYPE InterceptPrivateDataLink::Release() { return decrement(); }

ULONG InterceptPrivateDataLink::increment() { return ++count_; }

ULONG InterceptPrivateDataLink::decrement() {
  if (--count_ > 0) return count_;
  InterceptBase* owner = owner_;
  if (owner) delete owner;  // writes its destruction record
  delete this;
  return 0;
}
