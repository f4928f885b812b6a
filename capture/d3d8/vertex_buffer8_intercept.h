// The Direct3D 8 vertex buffer the game holds (BufferIntercept).
#pragma once
#include "../buffer_intercept.h"
#include "resource8_wrap.h"

class VB8 final : public BufferIntercept<IDirect3DVertexBuffer8, Api8, D3DVERTEXBUFFER_DESC> {
 public:
  VB8(IDirect3DVertexBuffer8* real, const Owner8& owner, UINT length)
      : BufferIntercept(IID_IDirect3DVertexBuffer8, real, owner, length) {}
};
