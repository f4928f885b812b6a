#include "resource8_wrap.h"
#include <new>
#include "cube_texture8_intercept.h"
#include "device8_intercept.h"
#include "index_buffer8_intercept.h"
#include "surface8_intercept.h"
#include "texture8_intercept.h"
#include "vertex_buffer8_intercept.h"
#include "volume8_intercept.h"
#include "volume_texture8_intercept.h"

namespace {
Owner8 OwnerOf(D3D8Dev* device) {
  Owner8 owner;
  owner.base = device;
  owner.device = device;
  return owner;
}

// The new intercept, or null after giving the real reference back when none could be made.
template <class Intercept, class Real>
Real* Adopt(Intercept* intercept, Real* real) {
  if (intercept) return intercept;
  real->Release();
  return nullptr;
}

template <class Intercept, class Real>
Real* FindOrWrap(const Owner8& owner, Real* real) {
  if (Real* found = FindIntercept<Real>(real)) return found;
  return Adopt(new (std::nothrow) Intercept(real, owner), real);
}
}  // namespace

IDirect3DTexture8* WrapTexture8(D3D8Dev* device, IDirect3DTexture8* real) {
  return Adopt(new (std::nothrow) Tex8(real, OwnerOf(device)), real);
}

IDirect3DCubeTexture8* WrapCubeTexture8(D3D8Dev* device, IDirect3DCubeTexture8* real) {
  return Adopt(new (std::nothrow) CubeTex8(real, OwnerOf(device)), real);
}

IDirect3DVolumeTexture8* WrapVolumeTexture8(D3D8Dev* device, IDirect3DVolumeTexture8* real) {
  return Adopt(new (std::nothrow) VolTex8(real, OwnerOf(device)), real);
}

IDirect3DVertexBuffer8* WrapVertexBuffer8(D3D8Dev* device, IDirect3DVertexBuffer8* real, UINT length) {
  return Adopt(new (std::nothrow) VB8(real, OwnerOf(device), length), real);
}

IDirect3DIndexBuffer8* WrapIndexBuffer8(D3D8Dev* device, IDirect3DIndexBuffer8* real, UINT length) {
  return Adopt(new (std::nothrow) IB8(real, OwnerOf(device), length), real);
}

IDirect3DSurface8* WrapSurface8(D3D8Dev* device, IDirect3DSurface8* real) {
  return Adopt(new (std::nothrow) Surf8(real, OwnerOf(device)), real);
}

IDirect3DSurface8* FindOrWrapSurface8(D3D8Dev* device, IDirect3DSurface8* real) {
  return HandOutSurface8(OwnerOf(device), real);
}

IDirect3DSurface8* HandOutSurface8(const Owner8& owner, IDirect3DSurface8* real) {
  return FindOrWrap<Surf8>(owner, real);
}

IDirect3DVolume8* HandOutVolume8(const Owner8& owner, IDirect3DVolume8* real) {
  return FindOrWrap<Vol8>(owner, real);
}

IDirect3DVertexBuffer8* FindVertexBuffer8(IDirect3DVertexBuffer8* real) {
  return FindIntercept<IDirect3DVertexBuffer8>(real);
}

IDirect3DIndexBuffer8* FindIndexBuffer8(IDirect3DIndexBuffer8* real) {
  return FindIntercept<IDirect3DIndexBuffer8>(real);
}

IDirect3DBaseTexture8* FindBaseTexture8(IDirect3DBaseTexture8* real) {
  return FindIntercept<IDirect3DBaseTexture8>(real);
}

bool Resource8Parts(IUnknown* intercept, uint32_t* id, IUnknown** real) {
  return ResourceInterceptParts(intercept, id, real);
}
