#include "direct3d9_replay.h"
#include <new>
#include "device9_replay.h"
#include "replay9_api.h"
#include "replay/replay_adopt.h"
#include "replay/replay_dispatch.h"
#include "replay_factory.h"

ReplayObject* CreateDirect3D9Replay(IUnknown* realDirect3D, ObjectTable* table, HWND window) {
  if (!realDirect3D || !table) return nullptr;
  return new (std::nothrow) Direct3D9Replay(static_cast<IDirect3D9*>(realDirect3D), table, window);
}

namespace {
D3DDEVTYPE DeviceType(uint32_t type) { return static_cast<D3DDEVTYPE>(type); }
D3DFORMAT Format(uint32_t format) { return static_cast<D3DFORMAT>(format); }
}  // namespace

Direct3D9Replay::Direct3D9Replay(IDirect3D9* real, ObjectTable* table, HWND window)
    : ReplayObject(table), realDirect3D_(real), window_(window) {}

// Codes 19 to 31 (RegisterSoftwareDevice is never recorded) and everything above 44 end playback.
int32_t Direct3D9Replay::handleCommand(uint16_t code, StreamFile** streams) {
  using T = Direct3D9Replay;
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
    case CmdCheckDeviceFormatConversion: return ReplayRecord(this, &T::checkDeviceFormatConversion, code, streams);
    case CmdDirect3DGetDeviceCaps: return ReplayRecord(this, &T::getDeviceCaps, code, streams);
    case CmdGetAdapterMonitor: return ReplayRecord(this, &T::getAdapterMonitor, code, streams);
    case CmdCreateDevice: return ReplayRecord(this, &T::createDevice, code, streams);
    default: return E_FAIL;
  }
}

int32_t Direct3D9Replay::queryInterface(const QueryInterfacePayload& p) {
  if (ReplayQueryInterface(realDirect3D_, p, Direct3D9Interfaces)) AddRef();
  return 0;
}

int32_t Direct3D9Replay::addRef(const AddRefPayload&) {
  realDirect3D_->AddRef();
  AddRef();
  return 0;
}

// At 0 this object leaves the table; nothing of it is touched afterwards.
int32_t Direct3D9Replay::release(const ReleasePayload&) {
  realDirect3D_->Release();
  Release();
  return 0;
}

// ---- queries: outputs go to temporaries, results are not examined ----

int32_t Direct3D9Replay::getAdapterCount(const GetAdapterCountPayload&) {
  realDirect3D_->GetAdapterCount();
  return 0;
}

int32_t Direct3D9Replay::getAdapterIdentifier(const GetAdapterIdentifierPayload& p) {
  D3DADAPTER_IDENTIFIER9 identifier;
  realDirect3D_->GetAdapterIdentifier(p.Adapter, p.Flags, &identifier);
  return 0;
}

int32_t Direct3D9Replay::getAdapterModeCount(const GetAdapterModeCountPayload9& p) {
  realDirect3D_->GetAdapterModeCount(p.Adapter, Format(p.Format));
  return 0;
}

int32_t Direct3D9Replay::enumAdapterModes(const EnumAdapterModesPayload9& p) {
  D3DDISPLAYMODE mode;
  realDirect3D_->EnumAdapterModes(p.Adapter, Format(p.Format), p.Mode, &mode);
  return 0;
}

int32_t Direct3D9Replay::getAdapterDisplayMode(const GetAdapterDisplayModePayload& p) {
  D3DDISPLAYMODE mode;
  realDirect3D_->GetAdapterDisplayMode(p.Adapter, &mode);
  return 0;
}

int32_t Direct3D9Replay::checkDeviceType(const CheckDeviceTypePayload& p) {
  realDirect3D_->CheckDeviceType(p.Adapter, DeviceType(p.DeviceType), Format(p.AdapterFormat),
                                 Format(p.BackBufferFormat), p.Windowed);
  return 0;
}

int32_t Direct3D9Replay::checkDeviceFormat(const CheckDeviceFormatPayload& p) {
  realDirect3D_->CheckDeviceFormat(p.Adapter, DeviceType(p.DeviceType), Format(p.AdapterFormat), p.Usage,
                                   static_cast<D3DRESOURCETYPE>(p.RType), Format(p.CheckFormat));
  return 0;
}

int32_t Direct3D9Replay::checkDeviceMultiSampleType(const CheckDeviceMultiSampleTypePayload& p) {
  realDirect3D_->CheckDeviceMultiSampleType(p.Adapter, DeviceType(p.DeviceType), Format(p.SurfaceFormat),
                                            p.Windowed, static_cast<D3DMULTISAMPLE_TYPE>(p.MultiSampleType),
                                            nullptr);
  return 0;
}

int32_t Direct3D9Replay::checkDepthStencilMatch(const CheckDepthStencilMatchPayload& p) {
  realDirect3D_->CheckDepthStencilMatch(p.Adapter, DeviceType(p.DeviceType), Format(p.AdapterFormat),
                                        Format(p.RenderTargetFormat), Format(p.DepthStencilFormat));
  return 0;
}

int32_t Direct3D9Replay::checkDeviceFormatConversion(const CheckDeviceFormatConversionPayload& p) {
  realDirect3D_->CheckDeviceFormatConversion(p.Adapter, DeviceType(p.DeviceType), Format(p.SourceFormat),
                                             Format(p.TargetFormat));
  return 0;
}

int32_t Direct3D9Replay::getDeviceCaps(const Direct3DGetDeviceCapsPayload& p) {
  D3DCAPS9 caps;
  realDirect3D_->GetDeviceCaps(p.Adapter, DeviceType(p.DeviceType), &caps);
  return 0;
}

int32_t Direct3D9Replay::getAdapterMonitor(const GetAdapterMonitorPayload& p) {
  realDirect3D_->GetAdapterMonitor(p.Adapter);
  return 0;
}

// ---- CreateDevice ----

// The recorded present parameters on the player window; a back buffer of 0 x 0 takes the
// window's client size. A created device gives the message loop its turn. A device that the
// capture did not create (the game probed with other settings first) gets no id here either.
int32_t Direct3D9Replay::createDevice(const CreateDevicePayload9& p) {
  D3DPRESENT_PARAMETERS parameters = {};
  p.Present.store(&parameters, true);
  parameters.hDeviceWindow = window_;
  IDirect3DDevice9* device = nullptr;
  HRESULT hr =
      realDirect3D_->CreateDevice(p.Adapter, DeviceType(p.DeviceType), window_, p.BehaviorFlags, &parameters, &device);
  if (!table()->nextRecordCreatesObject()) return DropUncreated(hr, device);
  if (FAILED(hr)) return hr;
  if (!device) return E_FAIL;
  if (!new (std::nothrow) Device9Replay(device, this, table(), window_)) {
    device->Release();
    return E_OUTOFMEMORY;
  }
  AddRef();  // held on behalf of the new device
  return 1;
}
