// How every creating method and getter of both APIs hands the game what it fetched from the runtime (surfaces,
// volumes, buffers, containers, shaders, declarations). This header includes neither d3d8.h
// nor d3d9.h.
#pragma once
#include "intercept_base.h"

// Gives back, without a record, the reference that a hand-out put on `handed`: through the
// intercept's internal Release when the hand-out replaced the fetched object by its intercept,
// else through the real object's own Release.
template <class T>
void GiveBackUnrecorded(T* handed, T* fetched) {
  if (!handed) return;
  IUnknown* unknown = static_cast<IUnknown*>(handed);
  if (handed == fetched) {
    unknown->Release();
    return;
  }
  if (InterceptBase* intercept = InterceptFromInterface(unknown)) intercept->internalRelease();
}

// `fetch`(T**) asks the runtime through a local variable that starts with the game's value, so
// that the game's pointer ends as the runtime leaves it on a failure (null where the runtime
// writes null, the game's own value where it writes nothing) and never holds a real object that
// has an intercept. On success `handOut`(T*) turns the fetched real object, with the reference
// the runtime took, into what the game holds: its intercept carrying that reference (found, or
// made with its creation record), or the real object itself where none applies; null stays
// null. A null out-pointer is never written: the runtime is still asked, so that a surface's
// first hand-out is wrapped as the player wraps it, and the reference goes back unrecorded.
// The result is always the runtime's.
template <class T, class Fetch, class HandOut>
HRESULT HandOutFetched(T** out, Fetch fetch, HandOut handOut) {
  T* fetched = out ? *out : nullptr;
  HRESULT hr = fetch(&fetched);
  if (FAILED(hr)) {
    if (out) *out = fetched;
    return hr;
  }
  T* handed = fetched ? handOut(fetched) : nullptr;
  if (out) *out = handed;
  else GiveBackUnrecorded(handed, fetched);
  return hr;
}

// Creating methods of both APIs pass the game's out-pointer to the real call, so that a failure
// leaves in it what the runtime left; on success the real object there is replaced by what
// `wrap` makes of it (its intercept, or null when none could be had). The result stays the
// runtime's.
template <class T, class Wrap>
HRESULT HandOutCreated(HRESULT hr, T** out, Wrap wrap) {
  if (FAILED(hr) || !out || !*out) return hr;
  *out = wrap(*out);
  return hr;
}
