// The replay object of a recorded IDirect3D8: the calls shared with the other API's top object
// (replay/direct3d_replay.h) and those that only Direct3D 8 has in this form.
#pragma once
#include "replay/direct3d_replay.h"
#include "replay8_api.h"

extern template class Direct3DReplay<Replay8Api>;

class Direct3D8Replay final : public Direct3DReplay<Replay8Api> {
 public:
  Direct3D8Replay(IDirect3D8* real, ObjectTable* table, HWND window) : Direct3DReplay(real, table, window) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;

 private:
  int32_t getAdapterModeCount(const GetAdapterModeCountPayload8& p);
  int32_t enumAdapterModes(const EnumAdapterModesPayload8& p);
  int32_t checkDeviceMultiSampleType(const CheckDeviceMultiSampleTypePayload& p);
};
