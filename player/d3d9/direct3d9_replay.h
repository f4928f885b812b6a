// The replay object of a recorded IDirect3D9: adapter queries, capability checks and the device
// creation that makes the Device9Replay.
#pragma once
#include <d3d9.h>
#include "object_table.h"
#include "records/top_level_payloads.h"

// Takes over the one reference of the real object, which the recorded game held; its count
// follows the recorded AddRef and Release, plus one reference for every device it made, which
// that device keeps for the whole run.
class Direct3D9Replay final : public ReplayObject {
 public:
  // window: the player window, focus and device window of every device it creates.
  Direct3D9Replay(IDirect3D9* real, ObjectTable* table, HWND window);
  void* getRealInterface() override { return realDirect3D_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3D9* real() const { return realDirect3D_; }

 private:
  int32_t queryInterface(const QueryInterfacePayload& p);
  int32_t addRef(const AddRefPayload& p);
  int32_t release(const ReleasePayload& p);
  int32_t getAdapterCount(const GetAdapterCountPayload& p);
  int32_t getAdapterIdentifier(const GetAdapterIdentifierPayload& p);
  int32_t getAdapterModeCount(const GetAdapterModeCountPayload9& p);
  int32_t enumAdapterModes(const EnumAdapterModesPayload9& p);
  int32_t getAdapterDisplayMode(const GetAdapterDisplayModePayload& p);
  int32_t checkDeviceType(const CheckDeviceTypePayload& p);
  int32_t checkDeviceFormat(const CheckDeviceFormatPayload& p);
  int32_t checkDeviceMultiSampleType(const CheckDeviceMultiSampleTypePayload& p);
  int32_t checkDepthStencilMatch(const CheckDepthStencilMatchPayload& p);
  int32_t checkDeviceFormatConversion(const CheckDeviceFormatConversionPayload& p);
  int32_t getDeviceCaps(const Direct3DGetDeviceCapsPayload& p);
  int32_t getAdapterMonitor(const GetAdapterMonitorPayload& p);
  int32_t createDevice(const CreateDevicePayload9& p);

  IDirect3D9* realDirect3D_;
  HWND window_;
};
