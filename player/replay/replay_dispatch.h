// The shapes every replay object shares: reading one record's payload before its handler runs,
// and turning a recorded object id into the replay object it names. Includes no Direct3D
// header, so the replay objects of both APIs use it.
#pragma once
#include <windows.h>
#include <unknwn.h>
#include <cstdint>
#include <cstring>
#include "object_table.h"
#include "records/payload.h"
#include "records/top_level_payloads.h"

// A handler ends playback with E_FAIL where the replay cannot follow the stream: a payload cut
// short, a code the object does not take, an id that names no live object of the kind the call
// needs (among them one whose creating call failed here), a bulk stream that ended early. A
// stream that the capture library wrote never leads there.

// The result of a replayed real call as the command loop takes it: a call that the runtime
// refuses ends nothing. The stream does not say whether the call succeeded while the game ran,
// and the game went on past every refusal it met (a lock that D3DX tries before its fallback, a
// draw without indices, a second BeginScene), so the replay goes on with the next record too.
// Only a failed Present, after which nothing more can be shown, ends playback.
inline int32_t Replayed(HRESULT) { return 0; }

// A recorded enumeration value as the API's enumeration type.
template <class E>
E As(uint32_t value) { return static_cast<E>(value); }

// A recorded block as the structure it holds.
template <class T>
const T* Recorded(const void* block) { return static_cast<const T*>(block); }

// Reads payload P of the record whose code was just read, then runs the handler on it.
template <class P, class Object>
int32_t ReplayRecord(Object* object, int32_t (Object::*handler)(const P&), uint16_t code, StreamFile** streams) {
  P payload;
  if (!ReadPayload(streams, code, payload)) return E_FAIL;
  return (object->*handler)(payload);
}

// The same for handlers that also move bytes of the texture stream.
template <class P, class Object>
int32_t ReplayRecord(Object* object, int32_t (Object::*handler)(const P&, StreamFile**), uint16_t code,
                     StreamFile** streams) {
  P payload;
  if (!ReadPayload(streams, code, payload)) return E_FAIL;
  return (object->*handler)(payload, streams);
}

// Reads P's fields from the command stream and leaves its buffer-stream block unread, so that
// the caller can move those bytes straight to where they belong.
template <class P>
bool ReadPayloadWithoutBulk(StreamFile** streams, uint16_t code, P& payload) {
  StreamFile* commandOnly[3] = {streams[COMMAND_STREAM], nullptr, nullptr};
  return ReadPayload(commandOnly, code, payload);
}

// The replay object of kind T that a recorded id names. Id 0 is the session object, which
// stands for a null pointer: *out becomes null and the lookup succeeds. False for an id without
// a live object and for an object of another kind.
template <class T>
bool FindReplayObject(const ObjectTable& table, uint32_t id, T** out) {
  *out = nullptr;
  if (id == 0) return true;
  *out = dynamic_cast<T*>(table.getObject(id));
  return *out != nullptr;
}

// As FindReplayObject, giving the object's real interface through its accessor.
template <class Replay, class Interface>
bool FindRealInterface(const ObjectTable& table, uint32_t id, Interface* (Replay::*accessor)() const,
                       Interface** out) {
  Replay* object = nullptr;
  *out = nullptr;
  if (!FindReplayObject(table, id, &object)) return false;
  if (object) *out = (object->*accessor)();
  return true;
}

// The interface identifiers that the capture library answered for one kind of object. It
// refused every other query, so a reference that the real object adds for one of those is
// given back at once: the recorded game never released it.
struct AnsweredInterfaces {
  static constexpr int Capacity = 4;
  const GUID* ids[Capacity];
  int count;

  bool contains(const GUID& iid) const {
    for (int i = 0; i < count; ++i)
      if (IsEqualGUID(iid, *ids[i])) return true;
    return false;
  }
};

// Replays a recorded QueryInterface on a real object: true when the answer keeps its reference,
// which the recorded game gives back through a later recorded Release.
template <class Real>
bool ReplayQueryInterface(Real* real, const QueryInterfacePayload& payload, const AnsweredInterfaces& answered) {
  GUID iid;
  std::memcpy(&iid, payload.Riid, sizeof iid);
  void* answer = nullptr;
  if (FAILED(real->QueryInterface(iid, &answer)) || !answer) return false;
  if (answered.contains(iid)) return true;
  static_cast<IUnknown*>(answer)->Release();
  return false;
}
