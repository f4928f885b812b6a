// The Direct3D 9 vertex declaration the game holds: a counted intercept whose GetDeclaration is
// recorded and forwarded.
#pragma once
#include "counted_intercept9.h"

class VDecl9 final : public CountedIntercept9<IDirect3DVertexDeclaration9> {
 public:
  // Takes over the reference that CreateVertexDeclaration returned.
  VDecl9(IDirect3DVertexDeclaration9* real, const Owner9& owner)
      : CountedIntercept9(IID_IDirect3DVertexDeclaration9, IID_InterceptDeclaration9, real, owner) {}

  // The elements are the game's to read; they are not recorded.
  HRESULT STDMETHODCALLTYPE GetDeclaration(D3DVERTEXELEMENT9* pElement, UINT* pNumElements) override {
    CaptureCallGuard lock;
    recordCall(CmdGetDeclaration);
    return real()->GetDeclaration(pElement, pNumElements);
  }
};
