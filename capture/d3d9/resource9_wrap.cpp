#include "resource9_wrap.h"
#include <new>
#include "cube_texture9_intercept.h"
#include "device9_intercept.h"
#include "index_buffer9_intercept.h"
#include "surface9_intercept.h"
#include "texture9_intercept.h"
#include "vertex_buffer9_intercept.h"
#include "volume9_intercept.h"
#include "volume_texture9_intercept.h"

namespace {
// The new intercept, or null after giving the real reference back when none could be made.
template <class Intercept, class Real>
Real* Adopt(Intercept* intercept, Real* real) {
  if (intercept) return intercept;
  real->Release();
  return nullptr;
}

template <class Intercept, class Real>
Real* FindOrWrap(const Owner9& owner, Real* real) {
  if (Real* found = FindIntercept<Real>(real)) return found;
  return Adopt(new (std::nothrow) Intercept(real, owner), real);
}
}  // namespace

Owner9 OwnerOf9(D3DDev9* device) {
  Owner9 owner;
  owner.base = device;
  owner.device = device;
  return owner;
}

IDirect3DTexture9* WrapTexture9(D3DDev9* device, IDirect3DTexture9* real) {
  return Adopt(new (std::nothrow) Tex9(real, OwnerOf9(device)), real);
}

IDirect3DCubeTexture9* WrapCubeTexture9(D3DDev9* device, IDirect3DCubeTexture9* real) {
  return Adopt(new (std::nothrow) CubeTex9(real, OwnerOf9(device)), real);
}

IDirect3DVolumeTexture9* WrapVolumeTexture9(D3DDev9* device, IDirect3DVolumeTexture9* real) {
  return Adopt(new (std::nothrow) VolTex9(real, OwnerOf9(device)), real);
}

IDirect3DVertexBuffer9* WrapVertexBuffer9(D3DDev9* device, IDirect3DVertexBuffer9* real, UINT length) {
  return Adopt(new (std::nothrow) VB9(real, OwnerOf9(device), length), real);
}

IDirect3DIndexBuffer9* WrapIndexBuffer9(D3DDev9* device, IDirect3DIndexBuffer9* real, UINT length) {
  return Adopt(new (std::nothrow) IB9(real, OwnerOf9(device), length), real);
}

IDirect3DSurface9* WrapSurface9(D3DDev9* device, IDirect3DSurface9* real) {
  return Adopt(new (std::nothrow) Surf9(real, OwnerOf9(device)), real);
}

IDirect3DSurface9* FindOrWrapSurface9(D3DDev9* device, IDirect3DSurface9* real) {
  return HandOutSurface9(OwnerOf9(device), real);
}

IDirect3DSurface9* HandOutSurface9(const Owner9& owner, IDirect3DSurface9* real) {
  return FindOrWrap<Surf9>(owner, real);
}

IDirect3DVolume9* HandOutVolume9(const Owner9& owner, IDirect3DVolume9* real) {
  return FindOrWrap<Vol9>(owner, real);
}

IDirect3DVertexBuffer9* FindVertexBuffer9(IDirect3DVertexBuffer9* real) {
  return FindIntercept<IDirect3DVertexBuffer9>(real);
}

IDirect3DIndexBuffer9* FindIndexBuffer9(IDirect3DIndexBuffer9* real) {
  return FindIntercept<IDirect3DIndexBuffer9>(real);
}

IDirect3DBaseTexture9* FindBaseTexture9(IDirect3DBaseTexture9* real) {
  return FindIntercept<IDirect3DBaseTexture9>(real);
}

bool Resource9Parts(IUnknown* intercept, uint32_t* id, IUnknown** real) {
  return ResourceInterceptParts(intercept, id, real);
}
