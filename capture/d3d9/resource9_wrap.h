// Direct3D 9 as the generic resource layers see it (Api9), and how the Direct3D 9 device hands
// out resources: Wraps9 (ResourceWraps, resource_wrap.h) wraps what its creating methods and
// getters return; Resource9Parts turns the game's resource pointers back into the real objects.
#pragma once
#include <cstdint>
#include <d3d9.h>
#include "direct3d9_types.h"
#include "../resource_wrap.h"
#include "pixel_geometry.h"

class D3DDev9;
class Tex9;
class CubeTex9;
class VolTex9;
class Surf9;
class Vol9;
class VB9;
class IB9;

struct Api9 : Direct3D9Types {
  using DeviceIntercept = D3DDev9;
  using Tex = Tex9;
  using CubeTex = CubeTex9;
  using VolTex = VolTex9;
  using Surf = Surf9;
  using Vol = Vol9;
  using VB = VB9;
  using IB = IB9;
  using BufferBytes = void;  // what a buffer Lock hands out

  // A Direct3D 9 surface is a resource (it answers IID_IDirect3DResource9 and has the priority
  // methods); Direct3D 9 widens small buffer locks to the buffer's end (WidenSmallBufferLock).
  static constexpr bool SurfaceIsResource = true;
  static constexpr bool WidensSmallBufferLocks = true;
  static constexpr const char* SurfaceContainerUnknown = "Unknown REFIID passed to Surf9::GetContainer()";
  static constexpr const char* VolumeContainerUnknown = "Unknown REFIID passed to Vol9::GetContainer()";
  // The lock methods of the intercept classes, as the error log names them.
  static constexpr const char* TextureLock = "Tex9::LockRect";
  static constexpr const char* CubeTextureLock = "CubeTex9::LockRect";
  static constexpr const char* VolumeTextureLock = "VolTex9::LockBox";
  static constexpr const char* SurfaceLock = "Surf9::LockRect";
  static constexpr const char* VolumeLock = "Vol9::LockBox";

  static const GUID& ResourceIid() { return IID_InterceptResource9; }  // private
  static const GUID& BaseTextureIid() { return IID_IDirect3DBaseTexture9; }
  static const GUID& ResourceInterfaceIid() { return IID_IDirect3DResource9; }
  static const GUID& DeviceIid() { return IID_IDirect3DDevice9; }
  static const GUID& TextureIid() { return IID_IDirect3DTexture9; }
  static const GUID& CubeTextureIid() { return IID_IDirect3DCubeTexture9; }
  static const GUID& VolumeTextureIid() { return IID_IDirect3DVolumeTexture9; }
  static uint32_t BitsPerPixel(D3DFORMAT format) { return FormatBitsPerPixel9(format); }
};
using Owner9 = ResourceOwner<IDirect3DDevice9>;
using Wraps9 = ResourceWraps<Api9>;
extern template struct ResourceWraps<Api9>;  // instantiated in resource9_wrap.cpp

// For a pointer whose QueryInterface answered IID_InterceptResource9 (the interface part of a
// Tex9, CubeTex9, VolTex9, Surf9, Vol9, VB9 or IB9): its object id and real resource (no
// reference added). False, with id 0 and real null, for anything else.
inline bool Resource9Parts(IUnknown* intercept, uint32_t* id, IUnknown** real) {
  return ResourceInterceptParts(intercept, id, real);
}

