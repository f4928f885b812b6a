// The Direct3D 9 vertex buffer the game holds (BufferIntercept).
#pragma once
#include "../buffer_intercept.h"
#include "resource9_wrap.h"

class VB9 final : public BufferIntercept<IDirect3DVertexBuffer9, Api9, D3DVERTEXBUFFER_DESC> {
 public:
  VB9(IDirect3DVertexBuffer9* real, const Owner9& owner, UINT length)
      : BufferIntercept(IID_IDirect3DVertexBuffer9, real, owner, length) {}
};
