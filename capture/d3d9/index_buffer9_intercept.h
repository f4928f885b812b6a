// The Direct3D 9 index buffer the game holds; it behaves exactly like the vertex buffer.
#pragma once
#include "../buffer_intercept.h"
#include "resource9_wrap.h"

class IB9 final : public BufferIntercept<IDirect3DIndexBuffer9, Api9, D3DINDEXBUFFER_DESC> {
 public:
  IB9(IDirect3DIndexBuffer9* real, const Owner9& owner, UINT length)
      : BufferIntercept(IID_IDirect3DIndexBuffer9, real, owner, length) {}
};
