/*
 * Replays the recorded calls of the top-level Direct3D 9 object against a real one. The factory
 * wraps the real object, and handleCommand then sends four query codes to the methods here and
 * leaves the rest to the shared Direct3DReplay base. Those four methods repeat the query on the
 * real object and return 0 whatever it answers, so a mode or format that this machine lacks does
 * not stop playback.
 */
#include "direct3d9_replay.h"
#include "device9_replay.h"
#include "replay_factory.h"

// Pairs with the extern template declaration in direct3d9_replay.h, which keeps including files
// from instantiating the class implicitly; without this line its members could be missing at link
// time.
template class Direct3DReplay<Replay9Api>;

// Returns null for a missing object or table and also when memory runs out, so callers must check.
// The cast is unchecked: realDirect3D must already point to an IDirect3D9.
ReplayObject* CreateDirect3D9Replay(IUnknown* realDirect3D, ObjectTable* table, HWND window) {
  if (!realDirect3D || !table) return nullptr;
  return new (std::nothrow) Direct3D9Replay(static_cast<IDirect3D9*>(realDirect3D), table, window);
}

// RegisterSoftwareDevice is never recorded: its code ends playback like every code that
// neither these nor the shared calls take.
int32_t Direct3D9Replay::handleCommand(uint16_t code, StreamFile** streams) {
  using T = Direct3D9Replay;
  switch (code) {
    case CmdGetAdapterModeCount: return ReplayRecord(this, &T::getAdapterModeCount, code, streams);
    case CmdEnumAdapterModes: return ReplayRecord(this, &T::enumAdapterModes, code, streams);
    case CmdCheckDeviceMultiSampleType: return ReplayRecord(this, &T::checkDeviceMultiSampleType, code, streams);
    case CmdCheckDeviceFormatConversion: return ReplayRecord(this, &T::checkDeviceFormatConversion, code, streams);
    default: return Direct3DReplay::handleCommand(code, streams);
  }
}

// Outputs go to temporaries, results are not examined.
int32_t Direct3D9Replay::getAdapterModeCount(const GetAdapterModeCountPayload9& p) {
  real()->GetAdapterModeCount(p.Adapter, Format(p.Format));
  return 0;
}

int32_t Direct3D9Replay::enumAdapterModes(const EnumAdapterModesPayload9& p) {
  D3DDISPLAYMODE mode;
  real()->EnumAdapterModes(p.Adapter, Format(p.Format), p.Mode, &mode);
  return 0;
}

int32_t Direct3D9Replay::checkDeviceMultiSampleType(const CheckDeviceMultiSampleTypePayload& p) {
  // The last argument would receive the number of quality levels; Direct3D accepts null there when
  // the caller does not want it.
  real()->CheckDeviceMultiSampleType(p.Adapter, DeviceType(p.DeviceType), Format(p.SurfaceFormat), p.Windowed,
                                     static_cast<D3DMULTISAMPLE_TYPE>(p.MultiSampleType), nullptr);
  return 0;
}

int32_t Direct3D9Replay::checkDeviceFormatConversion(const CheckDeviceFormatConversionPayload& p) {
  real()->CheckDeviceFormatConversion(p.Adapter, DeviceType(p.DeviceType), Format(p.SourceFormat),
                                      Format(p.TargetFormat));
  return 0;
}
