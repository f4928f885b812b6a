// The replay objects of Direct3D 8 vertex and index buffers: one buffer handler for both.
#pragma once
#include "replay/buffer_replay.h"
#include "replay8_api.h"

class VertexBuffer8Replay final : public BufferReplay<Replay8Api, IDirect3DVertexBuffer8, D3DVERTEXBUFFER_DESC> {
 public:
  VertexBuffer8Replay(IDirect3DVertexBuffer8* real, ReplayObject* device, ObjectTable* table)
      : BufferReplay(real, device, table, VertexBuffer8Interfaces) {}
};

class IndexBuffer8Replay final : public BufferReplay<Replay8Api, IDirect3DIndexBuffer8, D3DINDEXBUFFER_DESC> {
 public:
  IndexBuffer8Replay(IDirect3DIndexBuffer8* real, ReplayObject* device, ObjectTable* table)
      : BufferReplay(real, device, table, IndexBuffer8Interfaces) {}
};
