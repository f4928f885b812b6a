// The surface and volume intercepts of both APIs over an API description (Api8, Api9): every
// surface and volume that reaches the game, created by a device, handed out by a device getter
// or taken from a texture level. Each captures the texels of every writable lock at its unlock
// and answers GetContainer with intercepts. The concrete classes (Surf8, Vol9 ...) only name
// their public identifier. This header includes neither d3d8.h nor d3d9.h; the measuring
// functions (measureSurface, measureVolume) come from the API's pixel geometry header, which the
// instantiating translation unit includes.
#pragma once
#include <type_traits>
#include "hand_out.h"
#include "resource_wrap.h"
#include "texel_format_report.h"

// GetContainer of surfaces and volumes: what the game gets for the container that the real call
// returned (HandOutFetched): the device as its intercept, a texture container (of the kinds that
// hold surfaces, or volumes when forVolume) as the texture's intercept, and the container asked
// for as IUnknown as whichever of the two it is. Any other identifier is
// logged with `unknownMessage`; a container asked for as base texture or resource is still
// handed out as its texture's intercept, anything else as the real call returned it.
template <class Api>
void* HandOutContainer(const ResourceOwner<typename Api::Device>& owner, REFIID riid, void* realContainer,
                       bool forVolume, const char* unknownMessage) {
  if (SameIid(riid, IID_IUnknown)) {
    // The container as IUnknown: its texture's intercept or the device's, whichever it is.
    IUnknown* container = static_cast<IUnknown*>(realContainer);
    void* asResource = nullptr;
    if (SUCCEEDED(container->QueryInterface(Api::ResourceInterfaceIid(), &asResource)) && asResource) {
      auto* resource = static_cast<typename Api::Resource*>(asResource);
      void* intercept = FindIntercept<typename Api::Resource>(resource);
      resource->Release();
      return intercept ? intercept : realContainer;
    }
    void* asDevice = nullptr;
    if (SUCCEEDED(container->QueryInterface(Api::DeviceIid(), &asDevice)) && asDevice) {
      static_cast<IUnknown*>(asDevice)->Release();
      return HandOutContainer<Api>(owner, Api::DeviceIid(), realContainer, forVolume, unknownMessage);
    }
    return realContainer;
  }
  if (SameIid(riid, Api::DeviceIid())) {
    if (!owner.alive()) {
      LogError("ResourceIntercept::GetContainer: Device intercept already destroyed");
      return realContainer;
    }
    // The game gets the device intercept; the real device's extra reference goes back.
    static_cast<IUnknown*>(realContainer)->Release();
    owner.base->internalAddRef();
    return owner.device;
  }
  // Calls on the container must be recorded too: hand out the texture's intercept, which takes
  // over the reference the real call added. A container without one stays real. Surfaces live
  // in textures and cube textures, volumes in volume textures.
  void* intercept = nullptr;
  if (forVolume ? SameIid(riid, Api::VolumeTextureIid())
                : SameIid(riid, Api::TextureIid()) || SameIid(riid, Api::CubeTextureIid())) {
    if (SameIid(riid, Api::TextureIid()))
      intercept = FindIntercept<typename Api::Texture>(static_cast<typename Api::Texture*>(realContainer));
    else if (SameIid(riid, Api::CubeTextureIid()))
      intercept = FindIntercept<typename Api::CubeTexture>(static_cast<typename Api::CubeTexture*>(realContainer));
    else
      intercept =
          FindIntercept<typename Api::VolumeTexture>(static_cast<typename Api::VolumeTexture*>(realContainer));
    return intercept ? intercept : realContainer;
  }
  LogError("%s", unknownMessage);
  // The base interfaces of a texture still lead to its intercept, so that calls on the
  // container are not lost to the capture.
  if (SameIid(riid, Api::BaseTextureIid()))
    intercept = FindIntercept<typename Api::BaseTexture>(static_cast<typename Api::BaseTexture*>(realContainer));
  else if (SameIid(riid, Api::ResourceInterfaceIid()))
    intercept = FindIntercept<typename Api::Resource>(static_cast<typename Api::Resource*>(realContainer));
  return intercept ? intercept : realContainer;
}

// What surfaces and volumes share: QueryInterface, GetContainer, GetDesc, the one lock record of
// the whole object and the format and bits per pixel of its description. Record is LockRecord
// for surfaces, BoxLockRecord for volumes. `AnswersResource`: the resource interface of the API
// is answered too (Direct3D 9 surfaces).
template <class Interface, class Api, class Record, class Desc, bool AnswersResource>
class LockableIntercept : public ResourceIntercept<Interface, Api> {
  static constexpr bool IsBox = std::is_same<Record, BoxLockRecord>::value;

 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObj) override {
    CaptureCallGuard lock;
    if constexpr (AnswersResource) {
      const GUID* const also[] = {&Api::ResourceInterfaceIid()};
      return this->answerResourceQuery(riid, ppvObj, also, 1);
    } else {
      return this->answerResourceQuery(riid, ppvObj, nullptr, 0);
    }
  }

  HRESULT STDMETHODCALLTYPE GetContainer(REFIID riid, void** ppContainer) override {
    CaptureCallGuard lock;
    GetContainerPayload p;
    p.Riid = &riid;
    return HandOutFetched(ppContainer, [&] { this->record(p); },
                          [&](void** out) { return this->real()->GetContainer(riid, out); },
                          [&](void* container) {
                            return HandOutContainer<Api>(this->owner(), riid, container, IsBox,
                                                         IsBox ? Api::VolumeContainerUnknown
                                                               : Api::SurfaceContainerUnknown);
                          });
  }

  HRESULT STDMETHODCALLTYPE GetDesc(Desc* pDesc) override {
    CaptureCallGuard lock;
    this->recordCall(CmdGetDesc);
    return this->real()->GetDesc(pDesc);
  }

 protected:
  // Only for a real object that has no intercept yet; takes over the caller's reference.
  LockableIntercept(const GUID& publicInterfaceId, Interface* real, const ResourceOwner<typename Api::Device>& owner)
      : ResourceIntercept<Interface, Api>(publicInterfaceId, real, owner) {
    Desc desc = {};
    if (SUCCEEDED(real->GetDesc(&desc))) format_ = desc.Format;
    bitsPerPixel_ = Api::BitsPerPixel(format_);
  }

  // A lock: records `payload`, runs `realLock` and, for a writable lock that succeeded, takes the
  // caller's locked area into the record, measures the region (whether capture is on or not) and
  // reports a format without texels under `lockName` (ReportTexelsNotCaptured).
  template <class Payload, class Locked, class Area, class RealLock>
  HRESULT lockWhole(Payload& payload, const Locked* locked, const Area* area, DWORD flags, const char* lockName,
                    RealLock realLock) {
    this->record(payload);
    HRESULT hr = realLock();
    if constexpr (IsBox) {
      if (!TakeBoxLock(lock_, hr, locked, flags)) return hr;
      measureVolume(lock_, this->real(), area, format_, bitsPerPixel_);
    } else {
      if (!TakeRectLock(lock_, hr, locked, flags)) return hr;
      measureSurface(lock_, this->real(), area, format_, bitsPerPixel_);
    }
    ReportTexelsNotCaptured(*this, lockName, format_, bitsPerPixel_);
    return hr;
  }

  // An unlock: records `code`, appends the locked region to the texture stream (before the real
  // unlock, from the locked memory), then runs `realUnlock`.
  template <class RealUnlock>
  HRESULT unlockWhole(uint16_t code, RealUnlock realUnlock) {
    this->recordCall(code);
    if constexpr (IsBox) CaptureBoxUnlock(lock_);
    else CaptureRectUnlock(lock_);
    return realUnlock();
  }

 private:
  Record lock_ = {};  // empty until a writable lock succeeds
  typename Api::Format format_ = {};
  uint32_t bitsPerPixel_ = 0;
};

template <class Api>
class SurfaceIntercept : public LockableIntercept<typename Api::Surface, Api, LockRecord, typename Api::SurfaceDesc,
                                                  Api::SurfaceIsResource> {
  using Layer =
      LockableIntercept<typename Api::Surface, Api, LockRecord, typename Api::SurfaceDesc, Api::SurfaceIsResource>;

 public:
  SurfaceIntercept(const GUID& publicInterfaceId, typename Api::Surface* real,
                   const ResourceOwner<typename Api::Device>& owner)
      : Layer(publicInterfaceId, real, owner) {}

  HRESULT STDMETHODCALLTYPE LockRect(typename Api::LockedRect* pLockedRect, const RECT* pRect, DWORD Flags) override {
    CaptureCallGuard lock;
    SurfaceLockRectPayload p;
    p.Rect = RectOrNullRecord(pRect);
    p.Flags = Flags;
    return this->lockWhole(p, pLockedRect, pRect, Flags, Api::SurfaceLock,
                           [&] { return this->real()->LockRect(pLockedRect, pRect, Flags); });
  }
  HRESULT STDMETHODCALLTYPE UnlockRect() override {
    CaptureCallGuard lock;
    return this->unlockWhole(CmdUnlockRect, [&] { return this->real()->UnlockRect(); });
  }

  // Direct3D 9 surfaces only: the Direct3D 8 class never calls these members, which as
  // class-template members are then never compiled for it.
  HRESULT STDMETHODCALLTYPE GetDC(HDC* phdc) {
    CaptureCallGuard lock;
    this->recordCall(CmdGetDC);
    return this->real()->GetDC(phdc);
  }
  HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hdc) {
    CaptureCallGuard lock;
    this->recordCall(CmdReleaseDC);
    return this->real()->ReleaseDC(hdc);
  }
};

template <class Api>
class VolumeIntercept
    : public LockableIntercept<typename Api::Volume, Api, BoxLockRecord, typename Api::VolumeDesc, false> {
  using Layer = LockableIntercept<typename Api::Volume, Api, BoxLockRecord, typename Api::VolumeDesc, false>;

 public:
  VolumeIntercept(const GUID& publicInterfaceId, typename Api::Volume* real,
                  const ResourceOwner<typename Api::Device>& owner)
      : Layer(publicInterfaceId, real, owner) {}

  HRESULT STDMETHODCALLTYPE LockBox(typename Api::LockedBox* pLockedVolume, const typename Api::Box* pBox,
                                    DWORD Flags) override {
    CaptureCallGuard lock;
    VolumeLockBoxPayload p;
    p.Box = BoxOrNullRecord(pBox);
    p.Flags = Flags;
    return this->lockWhole(p, pLockedVolume, pBox, Flags, Api::VolumeLock,
                           [&] { return this->real()->LockBox(pLockedVolume, pBox, Flags); });
  }
  HRESULT STDMETHODCALLTYPE UnlockBox() override {
    CaptureCallGuard lock;
    return this->unlockWhole(CmdUnlockBox, [&] { return this->real()->UnlockBox(); });
  }
};
