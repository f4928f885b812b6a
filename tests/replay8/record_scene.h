// The objects that the record tables of the Direct3D 8 replay tests start from, made after the
// device, and one frame that replays well, so that whatever a case writes comes after it.
#pragma once
#include <cstdint>
#include "capture_writer.h"

struct RecordScene {
  uint32_t texture, cube, buffer, surface, target;
};

inline RecordScene StartRecordScene(CaptureWriter& w) {
  constexpr uint32_t Device = CaptureWriter::Device, Managed = 1, Argb = 21;
  w.startDevice();
  RecordScene s;
  s.texture = w.create(Device, CreateTexturePayload{16, 16, 1, 0, Argb, Managed});
  s.cube = w.create(Device, CreateCubeTexturePayload{8, 1, 0, Argb, Managed});
  s.buffer = w.create(Device, CreateVertexBufferPayload{1024, 0, 0, Managed});
  s.surface = w.create(Device, CreateImageSurfacePayload{8, 8, Argb});
  s.target = w.create(Device, CreateRenderTargetPayload8{8, 8, Argb, 0, 0});  // not lockable
  w.present();
  return s;
}
