#include "surface8_replay.h"
#include "pixel_geometry8.h"
#include "private_data_link.h"
#include "replay/texel_replay.h"

namespace {
GUID RecordedIid(const void* riid) {
  GUID iid;
  std::memcpy(&iid, riid, sizeof iid);
  return iid;
}

bool IsTextureInterface8(const GUID& iid) {
  return IsEqualGUID(iid, IID_IDirect3DTexture8) || IsEqualGUID(iid, IID_IDirect3DCubeTexture8) ||
         IsEqualGUID(iid, IID_IDirect3DVolumeTexture8) || IsEqualGUID(iid, IID_IDirect3DBaseTexture8) ||
         IsEqualGUID(iid, IID_IDirect3DResource8);
}
}  // namespace

int32_t ReplayGetContainer8(HRESULT hr, const GUID& riid, void* container, ReplayObject* device) {
  if (FAILED(hr) || !container) return 0;
  if (IsEqualGUID(riid, IID_IDirect3DDevice8) && device) {
    device->AddRef();
    return 0;
  }
  // Every texture interface begins with IDirect3DResource8, whose private data tells.
  if (IsTextureInterface8(riid) && findPrivateDataLink(static_cast<IDirect3DResource8*>(container))) return 0;
  static_cast<IUnknown*>(container)->Release();
  return 0;
}

// ---- Surface8Replay ----

Surface8Replay::Surface8Replay(IDirect3DSurface8* real, ReplayObject* device, ObjectTable* table)
    : LinkedReplay(table, device, real, Surface8Interfaces), surface_(real) {
  D3DSURFACE_DESC desc = {};
  if (SUCCEEDED(real->GetDesc(&desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel8(format_);
}

// Every lock code is read as the texture lock it always is.
int32_t Surface8Replay::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case CmdLock8:
    case CmdLock16:
    case CmdLockRect: return ReplayRecord(this, &Surface8Replay::lockRect, CmdLockRect, streams);
    case CmdUnlockRect: return ReplayRecord(this, &Surface8Replay::unlockRect, code, streams);
    case CmdGetDesc: return ReplayRecord(this, &Surface8Replay::getDesc, code, streams);
    case CmdGetContainer: return ReplayRecord(this, &Surface8Replay::getContainer, code, streams);
    default: return handleLinkedCommand(code, streams);
  }
}

int32_t Surface8Replay::lockRect(const SurfaceLockRectPayload& p) {
  const RECT* rect = static_cast<const RECT*>(RecordedRectOrNull(p.Rect));
  if (!SurfaceHoldsRect<D3DSURFACE_DESC>(surface_, rect, format_)) return E_FAIL;
  HRESULT hr = surface_->LockRect(lockedRect(lock_), rect, p.Flags);
  if (LockCarriesTexels(lock_, hr, p.Flags)) measureSurface(lock_, surface_, rect, format_, bitsPerPixel_);
  return hr;
}

int32_t Surface8Replay::unlockRect(const SurfaceUnlockRectPayload&, StreamFile** streams) {
  const bool uploaded = UploadTexels(lock_, streams[TEXTURE_STREAM]);
  return UnlockResult(uploaded, surface_->UnlockRect());
}

int32_t Surface8Replay::getDesc(const GetDescPayload&) {
  D3DSURFACE_DESC desc;
  return surface_->GetDesc(&desc);
}

int32_t Surface8Replay::getContainer(const GetContainerPayload& p) {
  const GUID riid = RecordedIid(p.Riid);
  void* container = nullptr;
  HRESULT hr = surface_->GetContainer(riid, &container);
  return ReplayGetContainer8(hr, riid, container, device());
}

// ---- Volume8Replay ----

Volume8Replay::Volume8Replay(IDirect3DVolume8* real, ReplayObject* device, ObjectTable* table)
    : LinkedReplay(table, device, real, Volume8Interfaces), volume_(real) {
  D3DVOLUME_DESC desc = {};
  if (SUCCEEDED(real->GetDesc(&desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel8(format_);
}

int32_t Volume8Replay::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case CmdLock8:
    case CmdLock16:
    case CmdLockBox: return ReplayRecord(this, &Volume8Replay::lockBox, CmdLockBox, streams);
    case CmdUnlockBox: return ReplayRecord(this, &Volume8Replay::unlockBox, code, streams);
    case CmdGetDesc: return ReplayRecord(this, &Volume8Replay::getDesc, code, streams);
    case CmdGetContainer: return ReplayRecord(this, &Volume8Replay::getContainer, code, streams);
    default: return handleLinkedCommand(code, streams);
  }
}

int32_t Volume8Replay::lockBox(const VolumeLockBoxPayload& p) {
  const D3DBOX* box = static_cast<const D3DBOX*>(RecordedBoxOrNull(p.Box));
  if (!VolumeHoldsBox<D3DVOLUME_DESC>(volume_, box, format_)) return E_FAIL;
  HRESULT hr = volume_->LockBox(lockedBox(lock_), box, p.Flags);
  if (LockCarriesTexels(lock_, hr, p.Flags)) measureVolume(lock_, volume_, box, format_, bitsPerPixel_);
  return hr;
}

int32_t Volume8Replay::unlockBox(const VolumeUnlockBoxPayload&, StreamFile** streams) {
  const bool uploaded = UploadTexels(lock_, streams[TEXTURE_STREAM]);
  return UnlockResult(uploaded, volume_->UnlockBox());
}

int32_t Volume8Replay::getDesc(const GetDescPayload&) {
  D3DVOLUME_DESC desc;
  return volume_->GetDesc(&desc);
}

int32_t Volume8Replay::getContainer(const GetContainerPayload& p) {
  const GUID riid = RecordedIid(p.Riid);
  void* container = nullptr;
  HRESULT hr = volume_->GetContainer(riid, &container);
  return ReplayGetContainer8(hr, riid, container, device());
}
