// Payloads of the records on object 0 (GlobalCommandCode).
#pragma once
#include <cstdint>
#include "command_codes.h"
#include "payload.h"

struct DestroyObjectPayload {
  static constexpr uint16_t Code = GlobalCmdDestroyObject;
  uint32_t ObjectId = 0;
  template <class V> void visit(V& v) { v.u32(ObjectId); }
};

// The new object takes the next id on both sides; the record carries only its interface.
struct CreateObjectPayload {
  static constexpr uint16_t Code = GlobalCmdCreateObject;
  const void* InterfaceId = nullptr;  // 16-byte GUID as it lies in memory
  template <class V> void visit(V& v) { v.bytes(InterfaceId, 16); }
};

struct TimerFrequencyPayload {
  static constexpr uint16_t Code = GlobalCmdTimerFrequency;
  uint64_t Frequency = 0;  // performance-counter ticks per second
  template <class V> void visit(V& v) { v.u64(Frequency); }
};

// The four timer records share one layout: a performance-counter value.
template <uint16_t C>
struct TimerValuePayload {
  static constexpr uint16_t Code = C;
  uint64_t Time = 0;
  template <class V> void visit(V& v) { v.u64(Time); }
};
using FrameEndPayload = TimerValuePayload<GlobalCmdFrameEnd>;
using PresentBeginPayload = TimerValuePayload<GlobalCmdPresentBegin>;
using MarkerOnPayload = TimerValuePayload<GlobalCmdMarkerOn>;
using MarkerOffPayload = TimerValuePayload<GlobalCmdMarkerOff>;

template <uint16_t C>
struct Direct3DCreatePayload {
  static constexpr uint16_t Code = C;
  uint32_t SDKVersion = 0;
  template <class V> void visit(V& v) { v.u32(SDKVersion); }
};
using Direct3DCreate8Payload = Direct3DCreatePayload<GlobalCmdDirect3DCreate8>;
using Direct3DCreate9Payload = Direct3DCreatePayload<GlobalCmdDirect3DCreate9>;
