#include "shader9_wrap.h"
#include <new>
#include "shader9_intercept.h"
#include "state_block9_intercept.h"
#include "vertex_declaration9_intercept.h"

namespace {
// The new intercept, or null after giving the real reference back when none could be made.
template <class Intercept, class Real>
Real* Adopt(D3DDev9* device, Real* real) {
  if (!real) return nullptr;
  if (Intercept* intercept = new (std::nothrow) Intercept(real, OwnerOf9(device))) return intercept;
  real->Release();
  return nullptr;
}
}  // namespace

IDirect3DVertexShader9* WrapVertexShader9(D3DDev9* device, IDirect3DVertexShader9* real) {
  return Adopt<VS9>(device, real);
}

IDirect3DPixelShader9* WrapPixelShader9(D3DDev9* device, IDirect3DPixelShader9* real) {
  return Adopt<PS9>(device, real);
}

IDirect3DVertexDeclaration9* WrapVertexDeclaration9(D3DDev9* device, IDirect3DVertexDeclaration9* real) {
  return Adopt<VDecl9>(device, real);
}

IDirect3DStateBlock9* WrapStateBlock9(D3DDev9* device, IDirect3DStateBlock9* real) {
  return Adopt<SB9>(device, real);
}

// VS9 and PS9 answer the same private identifier, so both kinds are tried.
bool Shader9Parts(IUnknown* intercept, uint32_t* id, IUnknown** real) {
  return CountedIntercept9Parts<IDirect3DVertexShader9>(intercept, id, real) ||
         CountedIntercept9Parts<IDirect3DPixelShader9>(intercept, id, real);
}

bool Declaration9Parts(IUnknown* intercept, uint32_t* id, IUnknown** real) {
  return CountedIntercept9Parts<IDirect3DVertexDeclaration9>(intercept, id, real);
}
