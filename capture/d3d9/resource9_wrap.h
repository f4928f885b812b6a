// How the Direct3D 9 device hands out resources: it wraps what its creating methods and
// getters return with these functions and turns the game's resource pointers back into the
// real objects with Resource9Parts (getRes: UnwrapIntercept with IID_InterceptResource9).
#pragma once
#include <cstdint>
#include <d3d9.h>
#include "../resource_intercept.h"

class D3DDev9;

// Direct3D 9 as the generic resource layers see it.
struct Api9 {
  using Device = IDirect3DDevice9;
  using BaseTexture = IDirect3DBaseTexture9;
  using ResourceType = D3DRESOURCETYPE;
  static const GUID& ResourceIid() { return IID_InterceptResource9; }
  static const GUID& BaseTextureIid() { return IID_IDirect3DBaseTexture9; }
  static const GUID& ResourceInterfaceIid() { return IID_IDirect3DResource9; }
};
using Owner9 = ResourceOwner<IDirect3DDevice9>;

// The owner that resources of `device` keep (no reference taken). The device's destructor must
// call ResourceOwnerGone(this), so that resources outliving it never hand out a dead intercept.
Owner9 OwnerOf9(D3DDev9* device);

// Wrapping a newly created real resource (codes 80 to 88, after the real call succeeded).
// The intercept's construction writes the creation record (behind the caller's own record)
// and ties the intercept to the real resource through its private data; the intercept dies
// with the real resource.
// References: the reference that the real creating call returned becomes the game's reference
// on the returned intercept (the game releases it through the intercept's Release, which
// forwards to the real resource). No reference is added to the real resource or to the device.
// When the intercept cannot be allocated the real reference is released (nobody could release
// it otherwise) and null is returned; the caller hands the game null with the real result.
IDirect3DTexture9* WrapTexture9(D3DDev9* device, IDirect3DTexture9* real);
IDirect3DCubeTexture9* WrapCubeTexture9(D3DDev9* device, IDirect3DCubeTexture9* real);
IDirect3DVolumeTexture9* WrapVolumeTexture9(D3DDev9* device, IDirect3DVolumeTexture9* real);
// length: the Length argument of the creating call (the size of the shadow copy).
IDirect3DVertexBuffer9* WrapVertexBuffer9(D3DDev9* device, IDirect3DVertexBuffer9* real, UINT length);
IDirect3DIndexBuffer9* WrapIndexBuffer9(D3DDev9* device, IDirect3DIndexBuffer9* real, UINT length);
// CreateRenderTarget, CreateDepthStencilSurface, CreateOffscreenPlainSurface: no container.
IDirect3DSurface9* WrapSurface9(D3DDev9* device, IDirect3DSurface9* real);

// Surfaces that getters return (GetBackBuffer, GetRenderTarget, GetDepthStencilSurface):
// the intercept that the real surface already carries, or a new one (with its creation record)
// when it has none. Either way the reference that the real getter added becomes the game's
// reference on the returned intercept; no intercept count is raised. Null when a new intercept
// cannot be allocated (the getter's reference is then released).
IDirect3DSurface9* FindOrWrapSurface9(D3DDev9* device, IDirect3DSurface9* real);

// Buffers that getters return (GetStreamSource, GetIndices): the intercept that the real buffer
// carries, or null when it carries none. Never creates an intercept, never changes a count.
IDirect3DVertexBuffer9* FindVertexBuffer9(IDirect3DVertexBuffer9* real);
IDirect3DIndexBuffer9* FindIndexBuffer9(IDirect3DIndexBuffer9* real);

// The texture that GetTexture returns: the intercept that the real texture carries, or null when
// it carries none. Never creates an intercept, never changes a count: the getter's reference on
// the real texture becomes the game's reference on the intercept.
IDirect3DBaseTexture9* FindBaseTexture9(IDirect3DBaseTexture9* real);

// For a pointer whose QueryInterface answered the Direct3D 9 resource identifier of
// IID_Intercept (the interface part of a Tex9, CubeTex9, VolTex9, Surf9, Vol9, VB9 or IB9):
// its object id and its real resource (no reference added, valid as long as the intercept).
// False, with id 0 and real null, for a pointer that is not such an intercept.
// getRes of the device: UnwrapIntercept(object, IID_InterceptResource9, Resource9Parts, id);
// textures for SetTexture and UpdateTexture go through UnwrapBaseTexture instead.
bool Resource9Parts(IUnknown* intercept, uint32_t* id, IUnknown** real);

// The level getters of the texture intercepts and the device getters share this hand-out: the
// intercept that the real level already carries, else a new one (creation record) owned by
// `owner`. The getter's reference on the real object becomes the game's; on allocation failure
// it is released and null comes back.
IDirect3DSurface9* HandOutSurface9(const Owner9& owner, IDirect3DSurface9* real);
IDirect3DVolume9* HandOutVolume9(const Owner9& owner, IDirect3DVolume9* real);
