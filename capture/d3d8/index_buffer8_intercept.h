// The Direct3D 8 index buffer the game holds; it behaves exactly like the vertex buffer.
#pragma once
#include "../buffer_intercept.h"
#include "resource8_wrap.h"

class IB8 final : public BufferIntercept<IDirect3DIndexBuffer8, Api8, D3DINDEXBUFFER_DESC> {
 public:
  IB8(IDirect3DIndexBuffer8* real, const Owner8& owner, UINT length)
      : BufferIntercept(IID_IDirect3DIndexBuffer8, real, owner, length) {}
};
