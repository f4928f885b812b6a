// The replay object of a recorded IDirect3D9: the calls shared with the other API's top object
// (replay/direct3d_replay.h) and those that only Direct3D 9 has in this form.
#pragma once
#include "replay/direct3d_replay.h"
#include "replay9_api.h"

extern template class Direct3DReplay<Replay9Api>;

class Direct3D9Replay final : public Direct3DReplay<Replay9Api> {
 public:
  Direct3D9Replay(IDirect3D9* real, ObjectTable* table, HWND window) : Direct3DReplay(real, table, window) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;

 private:
  int32_t getAdapterModeCount(const GetAdapterModeCountPayload9& p);
  int32_t enumAdapterModes(const EnumAdapterModesPayload9& p);
  int32_t checkDeviceMultiSampleType(const CheckDeviceMultiSampleTypePayload& p);
  int32_t checkDeviceFormatConversion(const CheckDeviceFormatConversionPayload& p);
};
