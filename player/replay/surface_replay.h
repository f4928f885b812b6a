// The replay objects of surfaces and volumes of both APIs: locks with their texel uploads,
// descriptions and containers. Templates over an API description (linked_replay.h) and the
// layer below them (Direct3D 8 counts neither as a resource, Direct3D 9 counts surfaces);
// include no Direct3D header. Each API's own code names and instantiates them.
//
// What these templates need of the API description beyond linked_replay.h:
//
//   using Surface = IDirect3DSurface8;  using Volume = IDirect3DVolume8;
//   using SurfaceDesc = D3DSURFACE_DESC;  using VolumeDesc = D3DVOLUME_DESC;
//   using Box = D3DBOX;  using Format = D3DFORMAT;
//   static uint32_t BitsPerPixel(uint32_t format);
//   static D3DLOCKED_RECT* Locked(LockRecord&);  static D3DLOCKED_BOX* Locked(BoxLockRecord&);
//   static bool IsDevice(const GUID&);  static bool IsTextureInterface(const GUID&);
//   static const GUID& DeviceIid();  static const GUID& ResourceIid();
//   static const AnsweredInterfaces& Answers(Surface*);  ... Answers(Volume*);  // in QueryInterface
#pragma once
#include <cstring>
#include "linked_replay.h"
#include "lock_record.h"
#include "private_data_link.h"
#include "records/null_structures.h"
#include "texel_replay.h"

inline GUID RecordedIid(const void* riid) {
  GUID iid;
  std::memcpy(&iid, riid, sizeof iid);
  return iid;
}

// GetContainer of a surface or volume: true where the capture library handed the game an
// intercept for the container that the real call returned, whose recorded Release gives the
// real call's reference back: the device while its replay object lives (which takes one more
// reference here), or a texture that has a replay object. Asked for as IUnknown, the container is
// told apart as the capture library told it: a resource first, else the device.
template <class Api>
bool AdoptContainerReference(const GUID& riid, void* container, ReplayObject* device) {
  if (Api::IsDevice(riid)) {
    if (device) device->AddRef();
    return device != nullptr;
  }
  // Every texture interface begins with the resource interface, whose private data tells.
  if (Api::IsTextureInterface(riid)) return findPrivateDataLink(static_cast<typename Api::Resource*>(container));
  if (!IsEqualGUID(riid, IID_IUnknown)) return false;
  IUnknown* unknown = static_cast<IUnknown*>(container);
  void* asResource = nullptr;
  if (SUCCEEDED(unknown->QueryInterface(Api::ResourceIid(), &asResource)) && asResource) {
    auto* resource = static_cast<typename Api::Resource*>(asResource);
    const bool linked = findPrivateDataLink(resource);
    resource->Release();
    return linked;
  }
  void* asDevice = nullptr;
  if (FAILED(unknown->QueryInterface(Api::DeviceIid(), &asDevice)) || !asDevice) return false;
  static_cast<IUnknown*>(asDevice)->Release();
  return AdoptContainerReference<Api>(Api::DeviceIid(), container, device);
}

// Otherwise the game got the real object, whose release went unrecorded: the reference goes
// back at once.
template <class Api>
int32_t ReplayGetContainer(HRESULT hr, const GUID& riid, void* container, ReplayObject* device) {
  if (FAILED(hr) || !container) return 0;
  if (!AdoptContainerReference<Api>(riid, container, device)) static_cast<IUnknown*>(container)->Release();
  return 0;
}

template <class Api, class Layer>
class SurfaceReplay : public Layer {
 public:
  using Surface = typename Api::Surface;
  void* getRealInterface() override { return surface_; }
  // Every lock code is read as the texture lock it always is.
  int32_t handleCommand(uint16_t code, StreamFile** streams) override {
    using Self = SurfaceReplay;
    switch (code) {
      case CmdLock8:
      case CmdLock16:
      case CmdLockRect: return ReplayRecord(this, &Self::lockRect, CmdLockRect, streams);
      case CmdUnlockRect: return ReplayRecord(this, &Self::unlockRect, code, streams);
      case CmdGetDesc: return ReplayRecord(this, &Self::getDesc, code, streams);
      case CmdGetContainer: return ReplayRecord(this, &Self::getContainer, code, streams);
      default: return Layer::handleCommand(code, streams);
    }
  }
  Surface* surface() const { return surface_; }

  SurfaceReplay(Surface* real, ReplayObject* device, ObjectTable* table)
      : Layer(table, device, real, Api::Answers(real)), surface_(real) {
    typename Api::SurfaceDesc desc = {};
    if (SUCCEEDED(real->GetDesc(&desc))) format_ = desc.Format;
    bitsPerPixel_ = Api::BitsPerPixel(format_);
  }

 private:
  int32_t lockRect(const SurfaceLockRectPayload& p) {
    const RECT* rect = static_cast<const RECT*>(RecordedRectOrNull(p.Rect));
    return ReplayTexelLock(
        lock_, SurfaceHoldsRect<typename Api::SurfaceDesc>(surface_, rect, format_), p.Flags,
        [&](LockRecord& r) { return surface_->LockRect(Api::Locked(r), rect, p.Flags); },
        [&](LockRecord& r) { measureSurface(r, surface_, rect, format_, bitsPerPixel_); });
  }
  int32_t unlockRect(const SurfaceUnlockRectPayload&, StreamFile** streams) {
    return ReplayTexelUnlock(&lock_, streams[TEXTURE_STREAM], [&] { return surface_->UnlockRect(); });
  }
  int32_t getDesc(const GetDescPayload&) {
    typename Api::SurfaceDesc desc;
    return Replayed(surface_->GetDesc(&desc));
  }
  int32_t getContainer(const GetContainerPayload& p) {
    const GUID riid = RecordedIid(p.Riid);
    void* container = nullptr;
    HRESULT hr = surface_->GetContainer(riid, &container);
    return ReplayGetContainer<Api>(hr, riid, container, this->device());
  }

  Surface* surface_;
  TexelLock<LockRecord> lock_;
  uint32_t bitsPerPixel_ = 0;
  typename Api::Format format_ = {};
};

template <class Api>
class VolumeReplay : public LinkedReplay<typename Api::Volume, Api> {
  using Layer = LinkedReplay<typename Api::Volume, Api>;

 public:
  using Volume = typename Api::Volume;
  void* getRealInterface() override { return volume_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override {
    using Self = VolumeReplay;
    switch (code) {
      case CmdLock8:
      case CmdLock16:
      case CmdLockBox: return ReplayRecord(this, &Self::lockBox, CmdLockBox, streams);
      case CmdUnlockBox: return ReplayRecord(this, &Self::unlockBox, code, streams);
      case CmdGetDesc: return ReplayRecord(this, &Self::getDesc, code, streams);
      case CmdGetContainer: return ReplayRecord(this, &Self::getContainer, code, streams);
      default: return this->handleLinkedCommand(code, streams);
    }
  }
  Volume* volume() const { return volume_; }

  VolumeReplay(Volume* real, ReplayObject* device, ObjectTable* table)
      : Layer(table, device, real, Api::Answers(real)), volume_(real) {
    typename Api::VolumeDesc desc = {};
    if (SUCCEEDED(real->GetDesc(&desc))) format_ = desc.Format;
    bitsPerPixel_ = Api::BitsPerPixel(format_);
  }

 private:
  int32_t lockBox(const VolumeLockBoxPayload& p) {
    const auto* box = static_cast<const typename Api::Box*>(RecordedBoxOrNull(p.Box));
    return ReplayTexelLock(
        lock_, VolumeHoldsBox<typename Api::VolumeDesc>(volume_, box, format_), p.Flags,
        [&](BoxLockRecord& r) { return volume_->LockBox(Api::Locked(r), box, p.Flags); },
        [&](BoxLockRecord& r) { measureVolume(r, volume_, box, format_, bitsPerPixel_); });
  }
  int32_t unlockBox(const VolumeUnlockBoxPayload&, StreamFile** streams) {
    return ReplayTexelUnlock(&lock_, streams[TEXTURE_STREAM], [&] { return volume_->UnlockBox(); });
  }
  int32_t getDesc(const GetDescPayload&) {
    typename Api::VolumeDesc desc;
    return Replayed(volume_->GetDesc(&desc));
  }
  int32_t getContainer(const GetContainerPayload& p) {
    const GUID riid = RecordedIid(p.Riid);
    void* container = nullptr;
    HRESULT hr = volume_->GetContainer(riid, &container);
    return ReplayGetContainer<Api>(hr, riid, container, this->device());
  }

  Volume* volume_;
  TexelLock<BoxLockRecord> lock_;
  uint32_t bitsPerPixel_ = 0;
  typename Api::Format format_ = {};
};
