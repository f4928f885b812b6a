// The Direct3D 9 index buffer the game holds; it behaves exactly like the vertex buffer.
#pragma once
#include "vertex_buffer9_intercept.h"

class IB9 final : public Buffer9Intercept<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC> {
 public:
  // Only for a real buffer that has no intercept yet; takes over the caller's reference.
  IB9(IDirect3DIndexBuffer9* real, const Owner9& owner, UINT length)
      : Buffer9Intercept(IID_IDirect3DIndexBuffer9, real, owner, length) {}
};
