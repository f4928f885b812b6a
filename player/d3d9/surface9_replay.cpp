#include "surface9_replay.h"
#include "pixel_geometry9.h"
#include "private_data_link.h"
#include "replay/texel_replay.h"

namespace {
GUID RecordedIid(const void* riid) {
  GUID iid;
  std::memcpy(&iid, riid, sizeof iid);
  return iid;
}

bool IsTextureInterface9(const GUID& iid) {
  return IsEqualGUID(iid, IID_IDirect3DTexture9) || IsEqualGUID(iid, IID_IDirect3DCubeTexture9) ||
         IsEqualGUID(iid, IID_IDirect3DVolumeTexture9) || IsEqualGUID(iid, IID_IDirect3DBaseTexture9) ||
         IsEqualGUID(iid, IID_IDirect3DResource9);
}

// GetContainer: the reference that the real call added stays where the capture library handed
// out an intercept (the device, or a texture that has a replay object), whose recorded Release
// gives it back; otherwise the game got the real object, whose release went unrecorded.
int32_t ReplayGetContainer9(HRESULT hr, const GUID& riid, void* container, ReplayObject* device) {
  if (FAILED(hr) || !container) return 0;
  if (IsEqualGUID(riid, IID_IDirect3DDevice9) && device) {
    device->AddRef();
    return 0;
  }
  // Every texture interface begins with IDirect3DResource9, whose private data tells.
  if (IsTextureInterface9(riid) && findPrivateDataLink(static_cast<IDirect3DResource9*>(container))) return 0;
  static_cast<IUnknown*>(container)->Release();
  return 0;
}
}  // namespace

// ---- Surface9Replay ----

Surface9Replay::Surface9Replay(IDirect3DSurface9* real, ReplayObject* device, ObjectTable* table)
    : Resource9Replay(table, device, real, Surface9Interfaces), realResource_(real) {
  D3DSURFACE_DESC desc = {};
  if (SUCCEEDED(real->GetDesc(&desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel9(format_);
}

// Every lock code is read as the texture lock it always is.
int32_t Surface9Replay::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case CmdLock8:
    case CmdLock16:
    case CmdLockRect: return ReplayRecord(this, &Surface9Replay::lockRect, CmdLockRect, streams);
    case CmdUnlockRect: return ReplayRecord(this, &Surface9Replay::unlockRect, code, streams);
    case CmdGetDesc: return ReplayRecord(this, &Surface9Replay::getDesc, code, streams);
    case CmdGetContainer: return ReplayRecord(this, &Surface9Replay::getContainer, code, streams);
    case CmdGetDC: return ReplayRecord(this, &Surface9Replay::getDC, code, streams);
    case CmdReleaseDC: return ReplayRecord(this, &Surface9Replay::releaseDC, code, streams);
    default: return handleResourceCommand(code, streams);
  }
}

int32_t Surface9Replay::lockRect(const SurfaceLockRectPayload& p) {
  const RECT* rect = static_cast<const RECT*>(RecordedRectOrNull(p.Rect));
  if (!SurfaceHoldsRect<D3DSURFACE_DESC>(realResource_, rect, format_)) return E_FAIL;
  HRESULT hr = realResource_->LockRect(lockedRect(lock_), rect, p.Flags);
  if (LockCarriesTexels(lock_, hr, p.Flags)) measureSurface(lock_, realResource_, rect, format_, bitsPerPixel_);
  return hr;
}

int32_t Surface9Replay::unlockRect(const SurfaceUnlockRectPayload&, StreamFile** streams) {
  const bool uploaded = UploadTexels(lock_, streams[TEXTURE_STREAM]);
  return UnlockResult(uploaded, realResource_->UnlockRect());
}

int32_t Surface9Replay::getDesc(const GetDescPayload&) {
  D3DSURFACE_DESC desc;
  return realResource_->GetDesc(&desc);
}

int32_t Surface9Replay::getContainer(const GetContainerPayload& p) {
  const GUID riid = RecordedIid(p.Riid);
  void* container = nullptr;
  HRESULT hr = realResource_->GetContainer(riid, &container);
  return ReplayGetContainer9(hr, riid, container, device());
}

// What the game drew through the context was not recorded; the pair still locks and unlocks
// the surface as it did. Formats without a context refuse it, which ends nothing.
int32_t Surface9Replay::getDC(const GetDCPayload&) {
  HDC dc = nullptr;
  if (!dc_ && SUCCEEDED(realResource_->GetDC(&dc))) dc_ = dc;
  return 0;
}

int32_t Surface9Replay::releaseDC(const ReleaseDCPayload&) {
  if (dc_) realResource_->ReleaseDC(dc_);
  dc_ = nullptr;
  return 0;
}

// ---- Volume9Replay ----

Volume9Replay::Volume9Replay(IDirect3DVolume9* real, ReplayObject* device, ObjectTable* table)
    : LinkedReplay(table, device, real, Volume9Interfaces), realResource_(real) {
  D3DVOLUME_DESC desc = {};
  if (SUCCEEDED(real->GetDesc(&desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel9(format_);
}

int32_t Volume9Replay::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case CmdLock8:
    case CmdLock16:
    case CmdLockBox: return ReplayRecord(this, &Volume9Replay::lockBox, CmdLockBox, streams);
    case CmdUnlockBox: return ReplayRecord(this, &Volume9Replay::unlockBox, code, streams);
    case CmdGetDesc: return ReplayRecord(this, &Volume9Replay::getDesc, code, streams);
    case CmdGetContainer: return ReplayRecord(this, &Volume9Replay::getContainer, code, streams);
    default: return handleLinkedCommand(code, streams);
  }
}

int32_t Volume9Replay::lockBox(const VolumeLockBoxPayload& p) {
  const D3DBOX* box = static_cast<const D3DBOX*>(RecordedBoxOrNull(p.Box));
  if (!VolumeHoldsBox<D3DVOLUME_DESC>(realResource_, box, format_)) return E_FAIL;
  HRESULT hr = realResource_->LockBox(lockedBox(lock_), box, p.Flags);
  if (LockCarriesTexels(lock_, hr, p.Flags)) measureVolume(lock_, realResource_, box, format_, bitsPerPixel_);
  return hr;
}

int32_t Volume9Replay::unlockBox(const VolumeUnlockBoxPayload&, StreamFile** streams) {
  const bool uploaded = UploadTexels(lock_, streams[TEXTURE_STREAM]);
  return UnlockResult(uploaded, realResource_->UnlockBox());
}

int32_t Volume9Replay::getDesc(const GetDescPayload&) {
  D3DVOLUME_DESC desc;
  return realResource_->GetDesc(&desc);
}

int32_t Volume9Replay::getContainer(const GetContainerPayload& p) {
  const GUID riid = RecordedIid(p.Riid);
  void* container = nullptr;
  HRESULT hr = realResource_->GetContainer(riid, &container);
  return ReplayGetContainer9(hr, riid, container, device());
}
