// The replay object of a Direct3D 9 vertex declaration. It counts as the capture library's
// declaration intercept does (CountedObject9Replay), bindings included, and leaves the table
// when the last reference goes.
#pragma once
#include "counted_object9_replay.h"

class VertexDeclaration9Replay final : public CountedObject9Replay {
 public:
  VertexDeclaration9Replay(IDirect3DVertexDeclaration9* real, ReplayObject* device, ObjectTable* table);
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3DVertexDeclaration9* declaration() const { return realDeclaration_; }

 private:
  IDirect3DVertexDeclaration9* realDeclaration_;
};
