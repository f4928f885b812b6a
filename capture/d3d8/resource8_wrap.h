// How the Direct3D 8 device hands out resources: it wraps what its creating methods and
// getters return with these functions and turns the game's resource pointers back into the
// real objects with Resource8Parts.
#pragma once
#include <cstdint>
#include <d3d8.h>
#include "../resource_intercept.h"

class D3D8Dev;

// Direct3D 8 as the generic resource layers see it.
struct Api8 {
  using Device = IDirect3DDevice8;
  using BaseTexture = IDirect3DBaseTexture8;
  using ResourceType = D3DRESOURCETYPE;
  static const GUID& ResourceIid() { return IID_InterceptResource8; }
  static const GUID& BaseTextureIid() { return IID_IDirect3DBaseTexture8; }
  static const GUID& ResourceInterfaceIid() { return IID_IDirect3DResource8; }
};
using Owner8 = ResourceOwner<IDirect3DDevice8>;

// Wrapping a newly created real resource (codes 80 to 87, after the real call succeeded).
// The intercept's construction writes the creation record (behind the caller's own record)
// and ties the intercept to the real resource through its private data; the intercept dies
// with the real resource.
// References: the reference that the real creating call returned becomes the game's reference
// on the returned intercept (the game releases it through the intercept's Release, which
// forwards to the real resource). No reference is added to the real resource or to the device.
// When the intercept cannot be allocated the real reference is released (nobody could release
// it otherwise) and null is returned; the caller hands the game null with the real result.
IDirect3DTexture8* WrapTexture8(D3D8Dev* device, IDirect3DTexture8* real);
IDirect3DCubeTexture8* WrapCubeTexture8(D3D8Dev* device, IDirect3DCubeTexture8* real);
IDirect3DVolumeTexture8* WrapVolumeTexture8(D3D8Dev* device, IDirect3DVolumeTexture8* real);
// length: the Length argument of the creating call (the size of the shadow copy).
IDirect3DVertexBuffer8* WrapVertexBuffer8(D3D8Dev* device, IDirect3DVertexBuffer8* real, UINT length);
IDirect3DIndexBuffer8* WrapIndexBuffer8(D3D8Dev* device, IDirect3DIndexBuffer8* real, UINT length);
// CreateRenderTarget, CreateDepthStencilSurface, CreateImageSurface: a surface without container.
IDirect3DSurface8* WrapSurface8(D3D8Dev* device, IDirect3DSurface8* real);

// Surfaces that getters return (GetBackBuffer, GetRenderTarget, GetDepthStencilSurface):
// the intercept that the real surface already carries, or a new one (with its creation record)
// when it has none. Either way the reference that the real getter added becomes the game's
// reference on the returned intercept; no intercept count is raised. Null when a new intercept
// cannot be allocated (the getter's reference is then released).
IDirect3DSurface8* FindOrWrapSurface8(D3D8Dev* device, IDirect3DSurface8* real);

// Buffers that getters return (GetStreamSource, GetIndices): the intercept that the real buffer
// carries, or null when it carries none. Never creates an intercept, never changes a count.
IDirect3DVertexBuffer8* FindVertexBuffer8(IDirect3DVertexBuffer8* real);
IDirect3DIndexBuffer8* FindIndexBuffer8(IDirect3DIndexBuffer8* real);

// The texture that GetTexture returns: the intercept that the real texture carries, or null when
// it carries none. Never creates an intercept, never changes a count: the getter's reference on
// the real texture becomes the game's reference on the intercept.
IDirect3DBaseTexture8* FindBaseTexture8(IDirect3DBaseTexture8* real);

// For a pointer whose QueryInterface answered the Direct3D 8 resource identifier of
// IID_Intercept (the interface part of a Tex8, CubeTex8, VolTex8, Surf8, Vol8, VB8 or IB8):
// its object id and its real resource (no reference added, valid as long as the intercept).
// False, with id 0 and real null, for a pointer that is not such an intercept.
bool Resource8Parts(IUnknown* intercept, uint32_t* id, IUnknown** real);

// The level getters of the texture intercepts and the device getters share this hand-out: the
// intercept that the real level already carries, else a new one (creation record) owned by
// `owner`. The getter's reference on the real object becomes the game's; on allocation failure
// it is released and null comes back.
IDirect3DSurface8* HandOutSurface8(const Owner8& owner, IDirect3DSurface8* real);
IDirect3DVolume8* HandOutVolume8(const Owner8& owner, IDirect3DVolume8* real);
