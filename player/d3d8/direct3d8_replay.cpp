/*
 * Builds the replay object for a recorded IDirect3D8 and handles the three adapter queries whose
 * form is specific to Direct3D 8. handleCommand tries those codes first and leaves the rest to the
 * shared base.
 */
#include "direct3d8_replay.h"
#include "device8_replay.h"
#include "replay_factory.h"

template class Direct3DReplay<Replay8Api>;

// Returns null for a missing object or table and also when memory runs out, so the caller must
// check. The object must really be an IDirect3D8: the static_cast does not verify it.
ReplayObject* CreateDirect3D8Replay(IUnknown* realDirect3D, ObjectTable* table, HWND window) {
  if (!realDirect3D || !table) return nullptr;
  return new (std::nothrow) Direct3D8Replay(static_cast<IDirect3D8*>(realDirect3D), table, window);
}

// Code 41 (a Direct3D 9 method) ends playback like every code the shared calls do not take.
int32_t Direct3D8Replay::handleCommand(uint16_t code, StreamFile** streams) {
  using T = Direct3D8Replay;
  switch (code) {
    case CmdGetAdapterModeCount: return ReplayRecord(this, &T::getAdapterModeCount, code, streams);
    case CmdEnumAdapterModes: return ReplayRecord(this, &T::enumAdapterModes, code, streams);
    case CmdCheckDeviceMultiSampleType: return ReplayRecord(this, &T::checkDeviceMultiSampleType, code, streams);
    default: return Direct3DReplay::handleCommand(code, streams);
  }
}

// Outputs go to temporaries, results are not examined.
int32_t Direct3D8Replay::getAdapterModeCount(const GetAdapterModeCountPayload8& p) {
  real()->GetAdapterModeCount(p.Adapter);
  return 0;
}

// The mode index comes from the recording and may not exist on this adapter; the call then fails
// without stopping playback.
int32_t Direct3D8Replay::enumAdapterModes(const EnumAdapterModesPayload8& p) {
  D3DDISPLAYMODE mode;
  real()->EnumAdapterModes(p.Adapter, p.Mode, &mode);
  return 0;
}

int32_t Direct3D8Replay::checkDeviceMultiSampleType(const CheckDeviceMultiSampleTypePayload& p) {
  real()->CheckDeviceMultiSampleType(p.Adapter, DeviceType(p.DeviceType), Format(p.SurfaceFormat), p.Windowed,
                                     static_cast<D3DMULTISAMPLE_TYPE>(p.MultiSampleType));
  return 0;
}
