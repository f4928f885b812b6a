// The replay objects of Direct3D 9 vertex and index buffers: one buffer handler for both.
#pragma once
#include "replay/buffer_replay.h"
#include "replay9_api.h"

class VertexBuffer9Replay final : public BufferReplay<Replay9Api, IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC> {
 public:
  VertexBuffer9Replay(IDirect3DVertexBuffer9* real, ReplayObject* device, ObjectTable* table)
      : BufferReplay(real, device, table, VertexBuffer9Interfaces) {}
};

class IndexBuffer9Replay final : public BufferReplay<Replay9Api, IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC> {
 public:
  IndexBuffer9Replay(IDirect3DIndexBuffer9* real, ReplayObject* device, ObjectTable* table)
      : BufferReplay(real, device, table, IndexBuffer9Interfaces) {}
};
