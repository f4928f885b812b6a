#include "benchmark_marker.h"
#include <windows.h>
#include "capture_state.h"
#include "records/global_payloads.h"

bool BenchmarkMarker::on_ = false;

namespace {

// Key down now (0x8000) and pressed since the previous query (0x0001): one new press.
constexpr SHORT NewPressBits = static_cast<SHORT>(0x8001);

uint64_t ReadCounter() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<uint64_t>(now.QuadPart);
}

template <uint16_t Code>
void WriteTimerValue() {
  TimerValuePayload<Code> p;
  p.Time = ReadCounter();
  WriteGlobalRecord(p);
}

}  // namespace

uint16_t BenchmarkMarker::pollFrameEndCode() {
  if ((GetAsyncKeyState(VK_SCROLL) & NewPressBits) != NewPressBits) return GlobalCmdFrameEnd;
  on_ = !on_;
  return on_ ? GlobalCmdMarkerOn : GlobalCmdMarkerOff;
}

void RecordDeviceTimers() {
  if (!CaptureOn()) return;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  TimerFrequencyPayload p;
  p.Frequency = static_cast<uint64_t>(frequency.QuadPart);
  WriteGlobalRecord(p);
  WriteTimerValue<GlobalCmdFrameEnd>();
}

void RecordPresentBegin() {
  if (CaptureOn()) WriteTimerValue<GlobalCmdPresentBegin>();
}

void RecordPresentEnd() {
  if (!CaptureOn()) return;
  // The counter is read after the key test, just before its bytes are written.
  switch (BenchmarkMarker::pollFrameEndCode()) {
    case GlobalCmdMarkerOn: WriteTimerValue<GlobalCmdMarkerOn>(); break;
    case GlobalCmdMarkerOff: WriteTimerValue<GlobalCmdMarkerOff>(); break;
    default: WriteTimerValue<GlobalCmdFrameEnd>(); break;
  }
}
