// The replay objects of Direct3D 9 vertex and pixel shaders: one handler for both. They count
// as the capture library's shader intercepts do (CountedObject9Replay), bindings included, and
// leave the table when the last reference goes.
#pragma once
#include "counted_object9_replay.h"
#include "records/resource_payloads.h"
#include "records/top_level_payloads.h"

template <class Interface>
class Shader9Replay : public CountedObject9Replay {
 public:
  int32_t handleCommand(uint16_t code, StreamFile** streams) override {
    using Self = Shader9Replay;
    switch (code) {
      case CmdGetDevice: return ReplayRecord(this, &Self::getDevice, code, streams);
      case CmdGetFunction: return ReplayRecord(this, &Self::getFunction, code, streams);
      default: return handleCountedCommand(code, streams, answered_);
    }
  }
  Interface* shader() const { return realShader_; }

 protected:
  Shader9Replay(Interface* real, ReplayObject* device, ObjectTable* table, const AnsweredInterfaces& answered)
      : CountedObject9Replay(real, device, table), realShader_(real), answered_(answered) {}

 private:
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
