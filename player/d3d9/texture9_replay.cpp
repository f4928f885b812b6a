#include "texture9_replay.h"
#include <new>
#include "pixel_geometry9.h"
#include "replay/replay_adopt.h"
#include "surface9_replay.h"
#include "replay/texel_replay.h"

namespace {
// Records for `count` locks, all empty; none when they cannot be had, so that every lock then
// fails cleanly instead of writing anywhere.
template <class Record>
std::unique_ptr<Record[]> EmptyRecords(uint32_t count, uint32_t* made) {
  std::unique_ptr<Record[]> records(count ? new (std::nothrow) Record[count]() : nullptr);
  *made = records ? count : 0;
  return records;
}

const RECT* RecordedRect(const void* rect) { return static_cast<const RECT*>(RecordedRectOrNull(rect)); }
const D3DBOX* RecordedBox(const void* box) { return static_cast<const D3DBOX*>(RecordedBoxOrNull(box)); }
D3DCUBEMAP_FACES Face(uint32_t face) { return static_cast<D3DCUBEMAP_FACES>(face); }
}  // namespace

// ---- MipmapTexture9Replay ----

int32_t MipmapTexture9Replay::handleMipmapCommand(uint16_t code, StreamFile** streams) {
  using T = MipmapTexture9Replay;
  switch (code) {
    case CmdSetAutoGenFilterType: return ReplayRecord(this, &T::setAutoGenFilterType, code, streams);
    case CmdGetAutoGenFilterType: return ReplayRecord(this, &T::getAutoGenFilterType, code, streams);
    case CmdGenerateMipSubLevels: return ReplayRecord(this, &T::generateMipSubLevels, code, streams);
    default: return handleBaseTextureCommand(code, streams);
  }
}

// Textures without automatic mipmaps refuse the filter; that ends nothing.
int32_t MipmapTexture9Replay::setAutoGenFilterType(const SetAutoGenFilterTypePayload& p) {
  baseTexture()->SetAutoGenFilterType(static_cast<D3DTEXTUREFILTERTYPE>(p.FilterType));
  return 0;
}

int32_t MipmapTexture9Replay::getAutoGenFilterType(const GetAutoGenFilterTypePayload&) {
  baseTexture()->GetAutoGenFilterType();
  return 0;
}

int32_t MipmapTexture9Replay::generateMipSubLevels(const GenerateMipSubLevelsPayload&) {
  baseTexture()->GenerateMipSubLevels();
  return 0;
}

// ---- Texture9Replay ----

Texture9Replay::Texture9Replay(IDirect3DTexture9* real, ReplayObject* device, ObjectTable* table)
    : MipmapTexture9Replay(table, device, real, Texture9Interfaces), realResource_(real) {
  D3DSURFACE_DESC desc = {};
  if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel9(format_);
  locks_ = EmptyRecords<LockRecord>(real->GetLevelCount(), &levels_);
}

// Every lock code is read as the texture lock it always is.
int32_t Texture9Replay::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case CmdLock8:
    case CmdLock16:
    case CmdLockRect: return ReplayRecord(this, &Texture9Replay::lockRect, CmdLockRect, streams);
    case CmdUnlockRect: return ReplayRecord(this, &Texture9Replay::unlockRect, code, streams);
    case CmdGetLevelDesc: return ReplayRecord(this, &Texture9Replay::getLevelDesc, code, streams);
    case CmdGetSurfaceLevel: return ReplayRecord(this, &Texture9Replay::getSurfaceLevel, code, streams);
    case CmdAddDirtyRect: return ReplayRecord(this, &Texture9Replay::addDirtyRect, code, streams);
    default: return handleMipmapCommand(code, streams);
  }
}

int32_t Texture9Replay::lockRect(const TextureLockRectPayload& p) {
  LockRecord* record = lockOf(p.Level);
  const RECT* rect = RecordedRect(p.Rect);
  if (!record || !LevelHoldsRect<D3DSURFACE_DESC>(realResource_, p.Level, rect, format_)) return E_FAIL;
  HRESULT hr = realResource_->LockRect(p.Level, lockedRect(*record), rect, p.Flags);
  if (LockCarriesTexels(*record, hr, p.Flags))
    measureLevel(*record, realResource_, p.Level, rect, format_, bitsPerPixel_);
  return hr;
}

int32_t Texture9Replay::unlockRect(const TextureUnlockRectPayload& p, StreamFile** streams) {
  LockRecord* record = lockOf(p.Level);
  if (!record) return E_FAIL;
  const bool uploaded = UploadTexels(*record, streams[TEXTURE_STREAM]);
  return UnlockResult(uploaded, realResource_->UnlockRect(p.Level));
}

int32_t Texture9Replay::getLevelDesc(const GetLevelDescPayload& p) {
  D3DSURFACE_DESC desc;
  return realResource_->GetLevelDesc(p.Level, &desc);
}

// A level past the last is the runtime's to refuse: a game that probes for it failed at capture
// the same way, and that ends nothing (HandOutFetched).
int32_t Texture9Replay::getSurfaceLevel(const GetSurfaceLevelPayload& p) {
  IDirect3DSurface9* surface = nullptr;
  HRESULT hr = realResource_->GetSurfaceLevel(p.Level, &surface);
  return HandOutFetched<Surface9Replay>(hr, surface, device(), table());
}

int32_t Texture9Replay::addDirtyRect(const TextureAddDirtyRectPayload& p) {
  return realResource_->AddDirtyRect(RecordedRect(p.Rect));
}

// ---- CubeTexture9Replay ----

CubeTexture9Replay::CubeTexture9Replay(IDirect3DCubeTexture9* real, ReplayObject* device, ObjectTable* table)
    : MipmapTexture9Replay(table, device, real, CubeTexture9Interfaces), realResource_(real) {
  D3DSURFACE_DESC desc = {};
  if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel9(format_);
  uint32_t records = 0;
  locks_ = EmptyRecords<LockRecord>(real->GetLevelCount() * Faces, &records);
  levels_ = records / Faces;
}

int32_t CubeTexture9Replay::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case CmdLock8:
    case CmdLock16:
    case CmdLockRect: return ReplayRecord(this, &CubeTexture9Replay::lockRect, CmdLockRect, streams);
    case CmdUnlockRect: return ReplayRecord(this, &CubeTexture9Replay::unlockRect, code, streams);
    case CmdGetLevelDesc: return ReplayRecord(this, &CubeTexture9Replay::getLevelDesc, code, streams);
    case CmdGetCubeMapSurface: return ReplayRecord(this, &CubeTexture9Replay::getCubeMapSurface, code, streams);
    case CmdAddDirtyRect: return ReplayRecord(this, &CubeTexture9Replay::addDirtyRect, code, streams);
    default: return handleMipmapCommand(code, streams);
  }
}

int32_t CubeTexture9Replay::lockRect(const CubeTextureLockRectPayload& p) {
  LockRecord* record = lockOf(p.FaceType, p.Level);
  const RECT* rect = RecordedRect(p.Rect);
  if (!record || !LevelHoldsRect<D3DSURFACE_DESC>(realResource_, p.Level, rect, format_)) return E_FAIL;
  HRESULT hr = realResource_->LockRect(Face(p.FaceType), p.Level, lockedRect(*record), rect, p.Flags);
  if (LockCarriesTexels(*record, hr, p.Flags))
    measureLevel(*record, realResource_, p.Level, rect, format_, bitsPerPixel_);
  return hr;
}

int32_t CubeTexture9Replay::unlockRect(const CubeTextureUnlockRectPayload& p, StreamFile** streams) {
  LockRecord* record = lockOf(p.FaceType, p.Level);
  if (!record) return E_FAIL;
  const bool uploaded = UploadTexels(*record, streams[TEXTURE_STREAM]);
  return UnlockResult(uploaded, realResource_->UnlockRect(Face(p.FaceType), p.Level));
}

int32_t CubeTexture9Replay::getLevelDesc(const GetLevelDescPayload& p) {
  D3DSURFACE_DESC desc;
  return realResource_->GetLevelDesc(p.Level, &desc);
}

int32_t CubeTexture9Replay::getCubeMapSurface(const GetCubeMapSurfacePayload& p) {
  IDirect3DSurface9* surface = nullptr;
  HRESULT hr = realResource_->GetCubeMapSurface(Face(p.FaceType), p.Level, &surface);
  return HandOutFetched<Surface9Replay>(hr, surface, device(), table());
}

int32_t CubeTexture9Replay::addDirtyRect(const CubeTextureAddDirtyRectPayload& p) {
  return realResource_->AddDirtyRect(Face(p.FaceType), RecordedRect(p.Rect));
}

// ---- VolumeTexture9Replay ----

VolumeTexture9Replay::VolumeTexture9Replay(IDirect3DVolumeTexture9* real, ReplayObject* device, ObjectTable* table)
    : MipmapTexture9Replay(table, device, real, VolumeTexture9Interfaces), realResource_(real) {
  D3DVOLUME_DESC desc = {};
  if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel9(format_);
  locks_ = EmptyRecords<BoxLockRecord>(real->GetLevelCount(), &levels_);
}

int32_t VolumeTexture9Replay::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case CmdLock8:
    case CmdLock16:
    case CmdLockBox: return ReplayRecord(this, &VolumeTexture9Replay::lockBox, CmdLockBox, streams);
    case CmdUnlockBox: return ReplayRecord(this, &VolumeTexture9Replay::unlockBox, code, streams);
    case CmdGetLevelDesc: return ReplayRecord(this, &VolumeTexture9Replay::getLevelDesc, code, streams);
    case CmdGetVolumeLevel: return ReplayRecord(this, &VolumeTexture9Replay::getVolumeLevel, code, streams);
    case CmdAddDirtyBox: return ReplayRecord(this, &VolumeTexture9Replay::addDirtyBox, code, streams);
    default: return handleMipmapCommand(code, streams);
  }
}

int32_t VolumeTexture9Replay::lockBox(const VolumeTextureLockBoxPayload& p) {
  BoxLockRecord* record = lockOf(p.Level);
  const D3DBOX* box = RecordedBox(p.Box);
  if (!record || !VolumeLevelHoldsBox<D3DVOLUME_DESC>(realResource_, p.Level, box, format_)) return E_FAIL;
  HRESULT hr = realResource_->LockBox(p.Level, lockedBox(*record), box, p.Flags);
  if (LockCarriesTexels(*record, hr, p.Flags))
    measureVolumeLevel(*record, realResource_, p.Level, box, format_, bitsPerPixel_);
  return hr;
}

int32_t VolumeTexture9Replay::unlockBox(const VolumeTextureUnlockBoxPayload& p, StreamFile** streams) {
  BoxLockRecord* record = lockOf(p.Level);
  if (!record) return E_FAIL;
  const bool uploaded = UploadTexels(*record, streams[TEXTURE_STREAM]);
  return UnlockResult(uploaded, realResource_->UnlockBox(p.Level));
}

int32_t VolumeTexture9Replay::getLevelDesc(const GetLevelDescPayload& p) {
  D3DVOLUME_DESC desc;
  return realResource_->GetLevelDesc(p.Level, &desc);
}

int32_t VolumeTexture9Replay::getVolumeLevel(const GetVolumeLevelPayload& p) {
  IDirect3DVolume9* volume = nullptr;
  HRESULT hr = realResource_->GetVolumeLevel(p.Level, &volume);
  return HandOutFetched<Volume9Replay>(hr, volume, device(), table());
}

int32_t VolumeTexture9Replay::addDirtyBox(const AddDirtyBoxPayload& p) {
  return realResource_->AddDirtyBox(RecordedBox(p.Box));
}
