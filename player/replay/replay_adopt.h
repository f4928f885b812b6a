// Making the replay object of a real resource, surface or volume and tying its life to the
// real object through a PrivateDataLink. Templates over the replay class and the real
// interface, for the replay objects of both APIs; includes no Direct3D header.
//
// A replay class made here has the constructor Replay(real, device replay object, table): it
// registers itself (taking the next id, as the capture library's intercept did) and reads
// what it needs from the real object.
#pragma once
#include <new>
#include "private_data_link.h"
#include "replay_dispatch.h"

// Links a new replay object to its real object. On failure the replay object is gone again
// and the failure is returned; the real reference is left to the caller.
template <class Replay, class Real>
HRESULT MakeLinkedReplay(Real* real, ReplayObject* device, ObjectTable* table) {
  Replay* replay = new (std::nothrow) Replay(real, device, table);
  if (!replay) return E_OUTOFMEMORY;
  HRESULT linked = attachPrivateDataLink(real, replay);
  if (FAILED(linked)) replay->Release();  // the runtime holds no link: the reference is ours
  return linked;
}

// A creating call whose object the capture gave no id (its call failed there, which a probing
// game does on purpose): the replay gives none either, so that every later record names the
// object it named at capture. What the real call made here goes back at once; its failing
// here as well ends nothing.
template <class Real>
int32_t DropUncreated(HRESULT hr, Real* real) {
  if (SUCCEEDED(hr) && real) real->Release();
  return 0;
}

// A creating call or first hand-out that the capture made an object of (its creation record
// follows) and that gave nothing here: the object's id is taken all the same, with no object
// under it, so that later ids stay in step. The failure itself ends nothing, as no refused call
// does; a later record that names the missing object ends playback, since nothing can stand in
// for it.
inline int32_t MissUncreated(ObjectTable* table) {
  table->reserveId();
  return 0;
}

// After a recorded creating call: hr is the real call's result. Where the capture created the
// object (its creation record follows), a created object gets its replay object, or, when that
// cannot be made, its reference is given back and playback ends; a failed creation leaves its id
// empty (MissUncreated). Where the capture created nothing, DropUncreated.
template <class Replay, class Real>
int32_t AdoptCreated(HRESULT hr, Real* real, ReplayObject* device, ObjectTable* table) {
  if (!table->nextRecordCreatesObject()) return DropUncreated(hr, real);
  if (FAILED(hr) || !real) return MissUncreated(table);
  HRESULT made = MakeLinkedReplay<Replay>(real, device, table);
  if (FAILED(made)) {
    real->Release();
    return made;
  }
  return 0;
}

// The hand-out rule of getters: a real object that carries no link yet gets its replay object
// (the capture library wrapped it at the same point and gave it the next id); one that carries
// a link keeps its replay object. The reference that the getter added stays either way: the
// recorded game gives it back through a recorded Release. Where the capture wrapped nothing
// new (no creation record follows), an object without a link gets no id: the capture's call
// failed, so the game never held that reference; nor does a failure here end playback then.
// Where it wrapped one and the getter gives nothing here, MissUncreated.
template <class Replay, class Real>
int32_t HandOutFetched(HRESULT hr, Real* real, ReplayObject* device, ObjectTable* table) {
  const bool created = table->nextRecordCreatesObject();
  if (FAILED(hr) || !real) return created ? MissUncreated(table) : 0;
  if (findPrivateDataLink(real)) return 0;
  if (!created) return DropUncreated(hr, real);
  HRESULT made = MakeLinkedReplay<Replay>(real, device, table);
  if (FAILED(made)) {
    real->Release();
    return made;
  }
  return 0;
}

// A buffer that a getter returns keeps the getter's reference only when it has a replay
// object: the capture library handed out its intercept, whose recorded Release gives the
// reference back. One without was handed out as the real buffer, whose release went unrecorded.
template <class Buffer>
void KeepIfLinked(HRESULT hr, Buffer* buffer) {
  if (SUCCEEDED(hr) && buffer && !findPrivateDataLink(buffer)) buffer->Release();
}
