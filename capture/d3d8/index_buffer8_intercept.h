// The Direct3D 8 index buffer the game holds; it behaves exactly like the vertex buffer.
#pragma once
#include "vertex_buffer8_intercept.h"

class IB8 final : public Buffer8Intercept<IDirect3DIndexBuffer8, D3DINDEXBUFFER_DESC> {
 public:
  // Only for a real buffer that has no intercept yet; takes over the caller's reference.
  IB8(IDirect3DIndexBuffer8* real, const Owner8& owner, UINT length)
      : Buffer8Intercept(IID_IDirect3DIndexBuffer8, real, owner, length) {}
};
