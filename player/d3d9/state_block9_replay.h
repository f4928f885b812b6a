// The replay object of a Direct3D 9 state block. Registered even when its creation failed at
// playback, so that later ids stay in step with the capture; it then holds no state block and
// its Capture and Apply do nothing. Recorded reference calls reach only the real object.
#pragma once
#include "device_child9_replay.h"

class StateBlock9Replay final : public DeviceChild9Replay {
 public:
  StateBlock9Replay(IDirect3DStateBlock9* real, ReplayObject* device, ObjectTable* table);
  void* getRealInterface() override { return realStateBlock_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3DStateBlock9* stateBlock() const { return realStateBlock_; }

 private:
  IDirect3DStateBlock9* realStateBlock_;  // null when the creation failed at playback
};
