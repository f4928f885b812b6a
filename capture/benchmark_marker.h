// Frame timing and the Scroll Lock benchmark marker, shared by the devices of both APIs.
//
// A recorded frame is [0][4][counter], [device][63], [0][3, 5 or 6][counter]; a device's
// construction writes [0][2][frequency], [0][3][counter] behind its creation record. Every
// function here writes only while capture is on and is called under the capture lock.
// This header includes neither d3d8.h nor d3d9.h.
#pragma once
#include <cstdint>

// The one process-wide marker that Scroll Lock toggles in Present of any device. It starts off
// and is never reset; it can only switch on while capture is on.
class BenchmarkMarker {
 public:
  static bool isOn() { return on_; }

  // The square a device clears red on every Present while the marker is on, unrecorded.
  static constexpr int SquareSize = 8;
  static constexpr uint32_t SquareColor = 0xFFFF0000u;

  // Reads Scroll Lock once; a press that is down now and new since the last query toggles the
  // marker. Returns the frame-end code: 3, or 5 / 6 when the marker just switched on / off.
  static uint16_t pollFrameEndCode();

 private:
  static bool on_;
};

// Device construction, last step: timer frequency, then a frame end.
void RecordDeviceTimers();
// Present, before the device's own record: the present-begin counter.
void RecordPresentBegin();
// Present, after the real call: tests Scroll Lock and writes the frame end (or marker) record.
void RecordPresentEnd();
