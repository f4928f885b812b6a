// The replay object of a Direct3D 9 vertex declaration. Recorded reference calls reach only the
// real declaration, so the replay object stays registered until playback ends; the device's
// binding reference is taken and given back in pairs.
#pragma once
#include "device_child9_replay.h"

class VertexDeclaration9Replay final : public DeviceChild9Replay {
 public:
  VertexDeclaration9Replay(IDirect3DVertexDeclaration9* real, ReplayObject* device, ObjectTable* table);
  void* getRealInterface() override { return realDeclaration_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3DVertexDeclaration9* declaration() const { return realDeclaration_; }

 private:
  IDirect3DVertexDeclaration9* realDeclaration_;
};
