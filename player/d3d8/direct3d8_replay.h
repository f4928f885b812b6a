// The replay object of a recorded IDirect3D8: adapter queries, capability checks and the device
// creation that makes the Device8Replay.
#pragma once
#include <d3d8.h>
#include "object_table.h"
#include "records/top_level_payloads.h"

// Takes over the one reference of the real object, which the recorded game held; its count
// follows the recorded AddRef and Release, plus one reference for every device it made, which
// that device keeps for the whole run.
class Direct3D8Replay final : public ReplayObject {
 public:
  // window: the player window, focus and device window of every device it creates.
  Direct3D8Replay(IDirect3D8* real, ObjectTable* table, HWND window);
  void* getRealInterface() override { return real_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3D8* real() const { return real_; }

 private:
  int32_t queryInterface(const QueryInterfacePayload& p);
  int32_t addRef(const AddRefPayload& p);
  int32_t release(const ReleasePayload& p);
  int32_t getAdapterCount(const GetAdapterCountPayload& p);
  int32_t getAdapterIdentifier(const GetAdapterIdentifierPayload& p);
  int32_t getAdapterModeCount(const GetAdapterModeCountPayload8& p);
  int32_t enumAdapterModes(const EnumAdapterModesPayload8& p);
  int32_t getAdapterDisplayMode(const GetAdapterDisplayModePayload& p);
  int32_t checkDeviceType(const CheckDeviceTypePayload& p);
  int32_t checkDeviceFormat(const CheckDeviceFormatPayload& p);
  int32_t checkDeviceMultiSampleType(const CheckDeviceMultiSampleTypePayload& p);
  int32_t checkDepthStencilMatch(const CheckDepthStencilMatchPayload& p);
  int32_t getDeviceCaps(const Direct3DGetDeviceCapsPayload& p);
  int32_t getAdapterMonitor(const GetAdapterMonitorPayload& p);
  int32_t createDevice(const CreateDevicePayload8& p);

  IDirect3D8* real_;
  HWND window_;
};
