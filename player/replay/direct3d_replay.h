// The replay object of a recorded IDirect3D8 or IDirect3D9: the calls that both top objects
// share (reference counting, adapter queries, capability checks and the device creation that
// makes the device replay object). Each API's own class adds the calls that differ and
// instantiates the template in its own code. A template over a description of the API;
// includes no Direct3D header. What it needs of the description:
//
//   using Direct3D = IDirect3D8;  using Device = IDirect3DDevice8;
//   using Direct3DReplay = Direct3D8Replay;   // the API's own class, derived from this one
//   using DeviceReplay = Device8Replay;       // made by CreateDevice: (real, owner, table, window)
//   using CreateDevicePayload = CreateDevicePayload8;
//   using AdapterIdentifier = D3DADAPTER_IDENTIFIER8;  using Caps = D3DCAPS8;
//   using DisplayMode = D3DDISPLAYMODE;  using PresentParameters = D3DPRESENT_PARAMETERS;
//   using DeviceType = D3DDEVTYPE;  using Format = D3DFORMAT;  using ResourceType = D3DRESOURCETYPE;
//   static constexpr bool PresentHasDirect3D9Fields = false;
//   static const AnsweredInterfaces& Direct3DAnswers();
#pragma once
#include <new>
#include "object_table.h"
#include "records/top_level_payloads.h"
#include "replay_adopt.h"
#include "replay_dispatch.h"

// Takes over the one reference of the real object, which the recorded game held; its count
// follows the recorded AddRef and Release, plus one reference for every device it made, which
// that device keeps for the whole run.
template <class Api>
class Direct3DReplay : public ReplayObject {
 public:
  using Direct3D = typename Api::Direct3D;
  void* getRealInterface() override { return real_; }
  // Codes 19 to 31 and everything above 44 end playback.
  int32_t handleCommand(uint16_t code, StreamFile** streams) override {
    using T = Direct3DReplay;
    switch (code) {
      case CmdQueryInterface: return ReplayRecord(this, &T::queryInterface, code, streams);
      case CmdAddRef: return ReplayRecord(this, &T::addRef, code, streams);
      case CmdRelease: return ReplayRecord(this, &T::release, code, streams);
      case CmdGetAdapterCount: return ReplayRecord(this, &T::getAdapterCount, code, streams);
      case CmdGetAdapterIdentifier: return ReplayRecord(this, &T::getAdapterIdentifier, code, streams);
      case CmdGetAdapterDisplayMode: return ReplayRecord(this, &T::getAdapterDisplayMode, code, streams);
      case CmdCheckDeviceType: return ReplayRecord(this, &T::checkDeviceType, code, streams);
      case CmdCheckDeviceFormat: return ReplayRecord(this, &T::checkDeviceFormat, code, streams);
      case CmdCheckDepthStencilMatch: return ReplayRecord(this, &T::checkDepthStencilMatch, code, streams);
      case CmdDirect3DGetDeviceCaps: return ReplayRecord(this, &T::getDeviceCaps, code, streams);
      case CmdGetAdapterMonitor: return ReplayRecord(this, &T::getAdapterMonitor, code, streams);
      case CmdCreateDevice: return ReplayRecord(this, &T::createDevice, code, streams);
      default: return E_FAIL;
    }
  }
  Direct3D* real() const { return real_; }

 protected:
  // window: the player window, focus and device window of every device it creates.
  Direct3DReplay(Direct3D* real, ObjectTable* table, HWND window) : ReplayObject(table), real_(real), window_(window) {}

  static typename Api::DeviceType DeviceType(uint32_t type) { return static_cast<typename Api::DeviceType>(type); }
  static typename Api::Format Format(uint32_t format) { return static_cast<typename Api::Format>(format); }

 private:
  int32_t queryInterface(const QueryInterfacePayload& p) {
    if (ReplayQueryInterface(real_, p, Api::Direct3DAnswers())) AddRef();
    return 0;
  }
  int32_t addRef(const AddRefPayload&) {
    real_->AddRef();
    AddRef();
    return 0;
  }
  // At 0 this object leaves the table; nothing of it is touched afterwards.
  int32_t release(const ReleasePayload&) {
    real_->Release();
    Release();
    return 0;
  }

  // ---- queries: outputs go to temporaries, results are not examined ----

  int32_t getAdapterCount(const GetAdapterCountPayload&) {
    real_->GetAdapterCount();
    return 0;
  }
  int32_t getAdapterIdentifier(const GetAdapterIdentifierPayload& p) {
    typename Api::AdapterIdentifier identifier;
    real_->GetAdapterIdentifier(p.Adapter, p.Flags, &identifier);
    return 0;
  }
  int32_t getAdapterDisplayMode(const GetAdapterDisplayModePayload& p) {
    typename Api::DisplayMode mode;
    real_->GetAdapterDisplayMode(p.Adapter, &mode);
    return 0;
  }
  int32_t checkDeviceType(const CheckDeviceTypePayload& p) {
    real_->CheckDeviceType(p.Adapter, DeviceType(p.DeviceType), Format(p.AdapterFormat), Format(p.BackBufferFormat),
                           p.Windowed);
    return 0;
  }
  int32_t checkDeviceFormat(const CheckDeviceFormatPayload& p) {
    real_->CheckDeviceFormat(p.Adapter, DeviceType(p.DeviceType), Format(p.AdapterFormat), p.Usage,
                             static_cast<typename Api::ResourceType>(p.RType), Format(p.CheckFormat));
    return 0;
  }
  int32_t checkDepthStencilMatch(const CheckDepthStencilMatchPayload& p) {
    real_->CheckDepthStencilMatch(p.Adapter, DeviceType(p.DeviceType), Format(p.AdapterFormat),
                                  Format(p.RenderTargetFormat), Format(p.DepthStencilFormat));
    return 0;
  }
  int32_t getDeviceCaps(const Direct3DGetDeviceCapsPayload& p) {
    typename Api::Caps caps;
    real_->GetDeviceCaps(p.Adapter, DeviceType(p.DeviceType), &caps);
    return 0;
  }
  int32_t getAdapterMonitor(const GetAdapterMonitorPayload& p) {
    real_->GetAdapterMonitor(p.Adapter);
    return 0;
  }

  // The recorded present parameters on the player window; a back buffer of 0 x 0 takes the
  // window's client size. A created device gives the message loop its turn. A device that the
  // capture did not create (the game probed with other settings first) gets no id here either;
  // one that the capture made and the runtime refuses here leaves its id empty, and the first
  // record on it ends playback.
  int32_t createDevice(const typename Api::CreateDevicePayload& p) {
    typename Api::PresentParameters parameters = {};
    p.Present.store(&parameters, Api::PresentHasDirect3D9Fields);
    parameters.hDeviceWindow = window_;
    typename Api::Device* device = nullptr;
    HRESULT hr = real_->CreateDevice(p.Adapter, DeviceType(p.DeviceType), window_, p.BehaviorFlags, &parameters, &device);
    if (!table()->nextRecordCreatesObject()) return DropUncreated(hr, device);
    if (FAILED(hr) || !device) return MissUncreated(table());
    auto* owner = static_cast<typename Api::Direct3DReplay*>(this);
    if (!new (std::nothrow) typename Api::DeviceReplay(device, owner, table(), window_)) {
      device->Release();
      return E_OUTOFMEMORY;
    }
    AddRef();  // held on behalf of the new device
    return 1;
  }

  Direct3D* real_;
  HWND window_;
};
