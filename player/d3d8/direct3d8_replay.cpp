#include "direct3d8_replay.h"
#include <new>
#include "device8_replay.h"
#include "replay8_api.h"
#include "replay/replay_adopt.h"
#include "replay/replay_dispatch.h"
#include "replay_factory.h"

ReplayObject* CreateDirect3D8Replay(IUnknown* realDirect3D, ObjectTable* table, HWND window) {
  if (!realDirect3D || !table) return nullptr;
  return new (std::nothrow) Direct3D8Replay(static_cast<IDirect3D8*>(realDirect3D), table, window);
}

namespace {
D3DDEVTYPE DeviceType(uint32_t type) { return static_cast<D3DDEVTYPE>(type); }
D3DFORMAT Format(uint32_t format) { return static_cast<D3DFORMAT>(format); }
}  // namespace

Direct3D8Replay::Direct3D8Replay(IDirect3D8* real, ObjectTable* table, HWND window)
    : ReplayObject(table), real_(real), window_(window) {}

// Codes 19 to 31, 41 (a Direct3D 9 method) and everything above 44 end playback.
int32_t Direct3D8Replay::handleCommand(uint16_t code, StreamFile** streams) {
  using T = Direct3D8Replay;
  switch (code) {
    case CmdQueryInterface: return ReplayRecord(this, &T::queryInterface, code, streams);
    case CmdAddRef: return ReplayRecord(this, &T::addRef, code, streams);
    case CmdRelease: return ReplayRecord(this, &T::release, code, streams);
    case CmdGetAdapterCount: return ReplayRecord(this, &T::getAdapterCount, code, streams);
    case CmdGetAdapterIdentifier: return ReplayRecord(this, &T::getAdapterIdentifier, code, streams);
    case CmdGetAdapterModeCount: return ReplayRecord(this, &T::getAdapterModeCount, code, streams);
    case CmdEnumAdapterModes: return ReplayRecord(this, &T::enumAdapterModes, code, streams);
    case CmdGetAdapterDisplayMode: return ReplayRecord(this, &T::getAdapterDisplayMode, code, streams);
    case CmdCheckDeviceType: return ReplayRecord(this, &T::checkDeviceType, code, streams);
    case CmdCheckDeviceFormat: return ReplayRecord(this, &T::checkDeviceFormat, code, streams);
    case CmdCheckDeviceMultiSampleType: return ReplayRecord(this, &T::checkDeviceMultiSampleType, code, streams);
    case CmdCheckDepthStencilMatch: return ReplayRecord(this, &T::checkDepthStencilMatch, code, streams);
    case CmdDirect3DGetDeviceCaps: return ReplayRecord(this, &T::getDeviceCaps, code, streams);
    case CmdGetAdapterMonitor: return ReplayRecord(this, &T::getAdapterMonitor, code, streams);
    case CmdCreateDevice: return ReplayRecord(this, &T::createDevice, code, streams);
    default: return E_FAIL;
  }
}

int32_t Direct3D8Replay::queryInterface(const QueryInterfacePayload& p) {
  if (ReplayQueryInterface(real_, p, Direct3D8Interfaces)) AddRef();
  return 0;
}

int32_t Direct3D8Replay::addRef(const AddRefPayload&) {
  real_->AddRef();
  AddRef();
  return 0;
}

// At 0 this object leaves the table; nothing of it is touched afterwards.
int32_t Direct3D8Replay::release(const ReleasePayload&) {
  real_->Release();
  Release();
  return 0;
}

// ---- queries: outputs go to temporaries, results are not examined ----

int32_t Direct3D8Replay::getAdapterCount(const GetAdapterCountPayload&) {
  real_->GetAdapterCount();
  return 0;
}

int32_t Direct3D8Replay::getAdapterIdentifier(const GetAdapterIdentifierPayload& p) {
  D3DADAPTER_IDENTIFIER8 identifier;
  real_->GetAdapterIdentifier(p.Adapter, p.Flags, &identifier);
  return 0;
}

int32_t Direct3D8Replay::getAdapterModeCount(const GetAdapterModeCountPayload8& p) {
  real_->GetAdapterModeCount(p.Adapter);
  return 0;
}

int32_t Direct3D8Replay::enumAdapterModes(const EnumAdapterModesPayload8& p) {
  D3DDISPLAYMODE mode;
  real_->EnumAdapterModes(p.Adapter, p.Mode, &mode);
  return 0;
}

int32_t Direct3D8Replay::getAdapterDisplayMode(const GetAdapterDisplayModePayload& p) {
  D3DDISPLAYMODE mode;
  real_->GetAdapterDisplayMode(p.Adapter, &mode);
  return 0;
}

int32_t Direct3D8Replay::checkDeviceType(const CheckDeviceTypePayload& p) {
  real_->CheckDeviceType(p.Adapter, DeviceType(p.DeviceType), Format(p.AdapterFormat), Format(p.BackBufferFormat),
                         p.Windowed);
  return 0;
}

int32_t Direct3D8Replay::checkDeviceFormat(const CheckDeviceFormatPayload& p) {
  real_->CheckDeviceFormat(p.Adapter, DeviceType(p.DeviceType), Format(p.AdapterFormat), p.Usage,
                           static_cast<D3DRESOURCETYPE>(p.RType), Format(p.CheckFormat));
  return 0;
}

int32_t Direct3D8Replay::checkDeviceMultiSampleType(const CheckDeviceMultiSampleTypePayload& p) {
  real_->CheckDeviceMultiSampleType(p.Adapter, DeviceType(p.DeviceType), Format(p.SurfaceFormat), p.Windowed,
                                    static_cast<D3DMULTISAMPLE_TYPE>(p.MultiSampleType));
  return 0;
}

int32_t Direct3D8Replay::checkDepthStencilMatch(const CheckDepthStencilMatchPayload& p) {
  real_->CheckDepthStencilMatch(p.Adapter, DeviceType(p.DeviceType), Format(p.AdapterFormat),
                                Format(p.RenderTargetFormat), Format(p.DepthStencilFormat));
  return 0;
}

int32_t Direct3D8Replay::getDeviceCaps(const Direct3DGetDeviceCapsPayload& p) {
  D3DCAPS8 caps;
  real_->GetDeviceCaps(p.Adapter, DeviceType(p.DeviceType), &caps);
  return 0;
}

int32_t Direct3D8Replay::getAdapterMonitor(const GetAdapterMonitorPayload& p) {
  real_->GetAdapterMonitor(p.Adapter);
  return 0;
}

// ---- CreateDevice ----

// The recorded present parameters on the player window; a back buffer of 0 x 0 takes the
// window's client size. A created device gives the message loop its turn. A device that the
// capture did not create (the game probed with other settings first) gets no id here either.
int32_t Direct3D8Replay::createDevice(const CreateDevicePayload8& p) {
  D3DPRESENT_PARAMETERS parameters = {};
  p.Present.store(&parameters, false);
  parameters.hDeviceWindow = window_;
  IDirect3DDevice8* device = nullptr;
  HRESULT hr = real_->CreateDevice(p.Adapter, DeviceType(p.DeviceType), window_, p.BehaviorFlags, &parameters, &device);
  if (!table()->nextRecordCreatesObject()) return DropUncreated(hr, device);
  if (FAILED(hr)) return hr;
  if (!device) return E_FAIL;
  if (!new (std::nothrow) Device8Replay(device, this, table(), window_)) {
    device->Release();
    return E_OUTOFMEMORY;
  }
  AddRef();  // held on behalf of the new device
  return 1;
}
