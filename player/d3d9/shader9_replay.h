// The replay objects of Direct3D 9 vertex and pixel shaders: one handler for both. Their count
// follows the recorded references plus the binding reference that the device holds while the
// shader is bound; at 0 they leave the table. Deleting one never touches the real shader,
// whose count the recorded Release already lowered.
#pragma once
#include "device_child9_replay.h"
#include "records/resource_payloads.h"
#include "records/top_level_payloads.h"
#include "replay/replay_dispatch.h"

template <class Interface>
class Shader9Replay : public DeviceChild9Replay {
 public:
  void* getRealInterface() override { return realShader_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override {
    using Self = Shader9Replay;
    switch (code) {
      case CmdQueryInterface: return ReplayRecord(this, &Self::queryInterface, code, streams);
      case CmdAddRef: return ReplayRecord(this, &Self::addRef, code, streams);
      case CmdRelease: return ReplayRecord(this, &Self::release, code, streams);
      case CmdGetDevice: return ReplayRecord(this, &Self::getDevice, code, streams);
      case CmdGetFunction: return ReplayRecord(this, &Self::getFunction, code, streams);
      default: return E_FAIL;
    }
  }
  Interface* shader() const { return realShader_; }

 protected:
  Shader9Replay(Interface* real, ReplayObject* device, ObjectTable* table, const AnsweredInterfaces& answered)
      : DeviceChild9Replay(table, device), realShader_(real), answered_(answered) {}

 private:
  int32_t queryInterface(const QueryInterfacePayload& p) {
    if (ReplayQueryInterface(realShader_, p, answered_)) AddRef();
    return 0;
  }
  int32_t addRef(const AddRefPayload&) {
    realShader_->AddRef();
    AddRef();
    return 0;
  }
  // At 0 this object leaves the table; nothing of it is touched afterwards.
  int32_t release(const ReleasePayload&) {
    realShader_->Release();
    Release();
    return 0;
  }
  int32_t getDevice(const GetDevicePayload&) { return replayGetDevice(realShader_); }
  // The tokens were the game's to read; nothing to reproduce.
  int32_t getFunction(const GetFunctionPayload&) { return 0; }

  Interface* realShader_;
  AnsweredInterfaces answered_;
};

class VertexShader9Replay final : public Shader9Replay<IDirect3DVertexShader9> {
 public:
  VertexShader9Replay(IDirect3DVertexShader9* real, ReplayObject* device, ObjectTable* table);
};

class PixelShader9Replay final : public Shader9Replay<IDirect3DPixelShader9> {
 public:
  PixelShader9Replay(IDirect3DPixelShader9* real, ReplayObject* device, ObjectTable* table);
};
