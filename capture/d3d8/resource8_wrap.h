// Direct3D 8 as the generic resource layers see it (Api8), and how the Direct3D 8 device hands
// out resources: Wraps8 (ResourceWraps, resource_wrap.h) wraps what its creating methods and
// getters return; Resource8Parts turns the game's resource pointers back into the real objects.
#pragma once
#include <cstdint>
#include <d3d8.h>
#include "direct3d8_types.h"
#include "../resource_wrap.h"
#include "pixel_geometry.h"

class D3D8Dev;
class Tex8;
class CubeTex8;
class VolTex8;
class Surf8;
class Vol8;
class VB8;
class IB8;

struct Api8 : Direct3D8Types {
  using DeviceIntercept = D3D8Dev;
  using Tex = Tex8;
  using CubeTex = CubeTex8;
  using VolTex = VolTex8;
  using Surf = Surf8;
  using Vol = Vol8;
  using VB = VB8;
  using IB = IB8;
  using BufferBytes = BYTE;  // what a buffer Lock hands out

  // A Direct3D 8 surface is no resource to QueryInterface and has no priority methods; Direct3D 8
  // buffer locks are recorded and locked as the game asked.
  static constexpr bool SurfaceIsResource = false;
  static constexpr bool WidensSmallBufferLocks = false;
  static constexpr const char* SurfaceContainerUnknown = "Unknown REFIID passed to Surf8::GetContainer()";
  static constexpr const char* VolumeContainerUnknown = "Unknown REFIID passed to Vol8::GetContainer()";
  // The lock methods of the intercept classes, as the error log names them.
  static constexpr const char* TextureLock = "Tex8::LockRect";
  static constexpr const char* CubeTextureLock = "CubeTex8::LockRect";
  static constexpr const char* VolumeTextureLock = "VolTex8::LockBox";
  static constexpr const char* SurfaceLock = "Surf8::LockRect";
  static constexpr const char* VolumeLock = "Vol8::LockBox";

  static const GUID& ResourceIid() { return IID_InterceptResource8; }  // private
  static const GUID& BaseTextureIid() { return IID_IDirect3DBaseTexture8; }
  static const GUID& ResourceInterfaceIid() { return IID_IDirect3DResource8; }
  static const GUID& DeviceIid() { return IID_IDirect3DDevice8; }
  static const GUID& TextureIid() { return IID_IDirect3DTexture8; }
  static const GUID& CubeTextureIid() { return IID_IDirect3DCubeTexture8; }
  static const GUID& VolumeTextureIid() { return IID_IDirect3DVolumeTexture8; }
  static uint32_t BitsPerPixel(D3DFORMAT format) { return FormatBitsPerPixel8(format); }
};
using Owner8 = ResourceOwner<IDirect3DDevice8>;
using Wraps8 = ResourceWraps<Api8>;
extern template struct ResourceWraps<Api8>;  // instantiated in resource8_wrap.cpp

// For a pointer whose QueryInterface answered IID_InterceptResource8 (the interface part of a
// Tex8, CubeTex8, VolTex8, Surf8, Vol8, VB8 or IB8): its object id and real resource (no
// reference added). False, with id 0 and real null, for anything else.
inline bool Resource8Parts(IUnknown* intercept, uint32_t* id, IUnknown** real) {
  return ResourceInterceptParts(intercept, id, real);
}

// The intercept that the real vertex buffer carries (the link), or null (FindIntercept).
inline IDirect3DVertexBuffer8* FindVertexBuffer8(IDirect3DVertexBuffer8* real) {
  return FindIntercept<IDirect3DVertexBuffer8>(real);
}
