// How a device intercept of either API wraps the resources that its creating methods and
// getters return (ResourceWraps over an API description such as Api8 in d3d8/resource8_wrap.h),
// and the two steps every wrap is made of (AdoptNew, FindOrWrap), which the Direct3D 9 shader
// wraps share. This header includes neither d3d8.h nor d3d9.h.
//
// References: the reference that the real creating call or getter returned becomes the game's
// reference on the returned intercept (the game gives it back through the intercept's Release,
// which forwards to the real object). No reference is added to the real object or the device.
// When an intercept cannot be allocated the real reference is released (nobody could release it
// otherwise) and null is returned; the caller hands the game null with the real result.
#pragma once
#include <new>
#include <windows.h>
#include "resource_intercept.h"

// A new `Intercept` over `real` (constructed with `args`), whose construction writes the creation
// record behind the caller's own record; null after giving the real reference back when none
// could be made. Null stays null.
template <class Intercept, class Real, class... Args>
Real* AdoptNew(Real* real, const Args&... args) {
  if (!real) return nullptr;
  if (Intercept* intercept = new (std::nothrow) Intercept(real, args...)) return intercept;
  real->Release();
  return nullptr;
}

// The intercept that the real object already carries (its private-data link), or a new
// `Intercept` owned by `owner` when it has none. No intercept count is raised either way.
template <class Intercept, class Real, class Owner>
Real* FindOrWrap(const Owner& owner, Real* real) {
  if (Real* found = FindIntercept<Real>(real)) return found;
  return AdoptNew<Intercept>(real, owner);
}

// The owner that resources of a device intercept keep (no reference taken). The device's
// destructor calls ResourceOwnerGone(this), so that resources outliving it never hand it out.
template <class Device, class DeviceIntercept>
ResourceOwner<Device> OwnerOfDevice(DeviceIntercept* device) {
  ResourceOwner<Device> owner;
  owner.base = device;
  owner.device = device;
  return owner;
}

// The wraps of one API. Declared here, defined below and instantiated explicitly in the API's
// own resource wrap translation unit, which sees every concrete intercept class.
template <class Api>
struct ResourceWraps {
  using Owner = ResourceOwner<typename Api::Device>;
  using DeviceIntercept = typename Api::DeviceIntercept;

  static Owner OwnerOf(DeviceIntercept* device) { return OwnerOfDevice<typename Api::Device>(device); }

  // Newly created real resources, after the real call succeeded. `length`: the Length of the
  // creating call (the buffer's size when its description gives none).
  static typename Api::Texture* Texture(DeviceIntercept* device, typename Api::Texture* real);
  static typename Api::CubeTexture* CubeTexture(DeviceIntercept* device, typename Api::CubeTexture* real);
  static typename Api::VolumeTexture* VolumeTexture(DeviceIntercept* device, typename Api::VolumeTexture* real);
  static typename Api::VertexBuffer* VertexBuffer(DeviceIntercept* device, typename Api::VertexBuffer* real,
                                                  UINT length);
  static typename Api::IndexBuffer* IndexBuffer(DeviceIntercept* device, typename Api::IndexBuffer* real,
                                                UINT length);
  // A surface that the device creates (render target, depth stencil, image or offscreen
  // surface): without container.
  static typename Api::Surface* Surface(DeviceIntercept* device, typename Api::Surface* real);

  // Surfaces that device getters return (GetBackBuffer, GetRenderTarget, GetDepthStencilSurface)
  // and the levels that texture getters return: the intercept that the real object already
  // carries, else a new one (creation record) owned by `owner`.
  static typename Api::Surface* HandOutSurface(const Owner& owner, typename Api::Surface* real);
  static typename Api::Volume* HandOutVolume(const Owner& owner, typename Api::Volume* real);
  static typename Api::Surface* FindOrWrapSurface(DeviceIntercept* device, typename Api::Surface* real) {
    return HandOutSurface(OwnerOf(device), real);
  }
};

template <class Api>
typename Api::Texture* ResourceWraps<Api>::Texture(DeviceIntercept* device, typename Api::Texture* real) {
  return AdoptNew<typename Api::Tex>(real, OwnerOf(device));
}

template <class Api>
typename Api::CubeTexture* ResourceWraps<Api>::CubeTexture(DeviceIntercept* device, typename Api::CubeTexture* real) {
  return AdoptNew<typename Api::CubeTex>(real, OwnerOf(device));
}

template <class Api>
typename Api::VolumeTexture* ResourceWraps<Api>::VolumeTexture(DeviceIntercept* device,
                                                               typename Api::VolumeTexture* real) {
  return AdoptNew<typename Api::VolTex>(real, OwnerOf(device));
}

template <class Api>
typename Api::VertexBuffer* ResourceWraps<Api>::VertexBuffer(DeviceIntercept* device,
                                                             typename Api::VertexBuffer* real, UINT length) {
  return AdoptNew<typename Api::VB>(real, OwnerOf(device), length);
}

template <class Api>
typename Api::IndexBuffer* ResourceWraps<Api>::IndexBuffer(DeviceIntercept* device, typename Api::IndexBuffer* real,
                                                           UINT length) {
  return AdoptNew<typename Api::IB>(real, OwnerOf(device), length);
}

template <class Api>
typename Api::Surface* ResourceWraps<Api>::Surface(DeviceIntercept* device, typename Api::Surface* real) {
  return AdoptNew<typename Api::Surf>(real, OwnerOf(device));
}

template <class Api>
typename Api::Surface* ResourceWraps<Api>::HandOutSurface(const Owner& owner, typename Api::Surface* real) {
  return FindOrWrap<typename Api::Surf>(owner, real);
}

template <class Api>
typename Api::Volume* ResourceWraps<Api>::HandOutVolume(const Owner& owner, typename Api::Volume* real) {
  return FindOrWrap<typename Api::Vol>(owner, real);
}
