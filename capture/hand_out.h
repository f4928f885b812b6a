// How every creating method and getter of both APIs hands the game what it fetched from the runtime (surfaces,
// volumes, buffers, containers, shaders, declarations). This header includes neither d3d8.h
// nor d3d9.h.
#pragma once
#include "intercept_base.h"

// `record`() writes the getter's record; `fetch`(T**) asks the runtime through a local variable
// that starts with the game's value, so that the game's pointer ends as the runtime leaves it on
// a failure (null where the runtime writes null, the game's own value where it writes nothing)
// and never holds a real object that has an intercept. On success `handOut`(T*) turns the
// fetched real object, with the reference the runtime took, into what the game holds: its
// intercept carrying that reference (found, or made with its creation record), or the real
// object itself where none applies; null stays null. The result is always the runtime's.
// A null out-pointer hands the game nothing: the call reaches the runtime as the game made it,
// which answers as it would without capture, and it is not recorded, since its replay would
// take a reference that the game never held.
template <class T, class Record, class Fetch, class HandOut>
HRESULT HandOutFetched(T** out, Record record, Fetch fetch, HandOut handOut) {
  if (!out) return fetch(nullptr);
  record();
  T* fetched = *out;
  HRESULT hr = fetch(&fetched);
  if (FAILED(hr)) {
    *out = fetched;
    return hr;
  }
  *out = fetched ? handOut(fetched) : nullptr;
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
