// The part that the shader, declaration and state-block replay objects share: their owning
// device, kept by id (ids are never given twice), and the GetDevice that it answers.
#pragma once
#include <d3d9.h>
#include "object_table.h"

class DeviceChild9Replay : public ReplayObject {
 public:
  // The owning device replay object, or null once the recorded Release calls destroyed it.
  ReplayObject* device() const { return deviceId_ && table() ? table()->getObject(deviceId_) : nullptr; }

 protected:
  DeviceChild9Replay(ObjectTable* table, ReplayObject* device)
      : ReplayObject(table), deviceId_(device ? device->id() : 0) {}

  // The real device added a reference; the recorded game gives it back through the device,
  // which then needs one more of its own. Without a live device replay object no record can
  // give it back, so it goes back at once.
  template <class Real>
  int32_t replayGetDevice(Real* real) {
    IDirect3DDevice9* realDevice = nullptr;
    if (!real || FAILED(real->GetDevice(&realDevice)) || !realDevice) return 0;
    if (ReplayObject* replay = device())
      replay->AddRef();
    else
      realDevice->Release();
    return 0;
  }

 private:
  uint32_t deviceId_;
};
