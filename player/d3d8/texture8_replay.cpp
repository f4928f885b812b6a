#include "texture8_replay.h"
#include <new>
#include "pixel_geometry8.h"
#include "replay/replay_adopt.h"
#include "surface8_replay.h"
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
}  // namespace

// ---- Texture8Replay ----

Texture8Replay::Texture8Replay(IDirect3DTexture8* real, ReplayObject* device, ObjectTable* table)
    : BaseTexture8Replay(table, device, real, Texture8Interfaces), texture_(real) {
  D3DSURFACE_DESC desc = {};
  if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel8(format_);
  locks_ = EmptyRecords<LockRecord>(real->GetLevelCount(), &levels_);
}

// Every lock code is read as the texture lock it always is.
int32_t Texture8Replay::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case CmdLock8:
    case CmdLock16:
    case CmdLockRect: return ReplayRecord(this, &Texture8Replay::lockRect, CmdLockRect, streams);
    case CmdUnlockRect: return ReplayRecord(this, &Texture8Replay::unlockRect, code, streams);
    case CmdGetLevelDesc: return ReplayRecord(this, &Texture8Replay::getLevelDesc, code, streams);
    case CmdGetSurfaceLevel: return ReplayRecord(this, &Texture8Replay::getSurfaceLevel, code, streams);
    case CmdAddDirtyRect: return ReplayRecord(this, &Texture8Replay::addDirtyRect, code, streams);
    default: return handleBaseTextureCommand(code, streams);
  }
}

int32_t Texture8Replay::lockRect(const TextureLockRectPayload& p) {
  LockRecord* record = lockOf(p.Level);
  const RECT* rect = RecordedRect(p.Rect);
  if (!record || !LevelHoldsRect<D3DSURFACE_DESC>(texture_, p.Level, rect, format_)) return E_FAIL;
  HRESULT hr = texture_->LockRect(p.Level, lockedRect(*record), rect, p.Flags);
  if (LockCarriesTexels(*record, hr, p.Flags)) measureLevel(*record, texture_, p.Level, rect, format_, bitsPerPixel_);
  return hr;
}

int32_t Texture8Replay::unlockRect(const TextureUnlockRectPayload& p, StreamFile** streams) {
  LockRecord* record = lockOf(p.Level);
  if (!record) return E_FAIL;
  const bool uploaded = UploadTexels(*record, streams[TEXTURE_STREAM]);
  return UnlockResult(uploaded, texture_->UnlockRect(p.Level));
}

int32_t Texture8Replay::getLevelDesc(const GetLevelDescPayload& p) {
  D3DSURFACE_DESC desc;
  return texture_->GetLevelDesc(p.Level, &desc);
}

int32_t Texture8Replay::getSurfaceLevel(const GetSurfaceLevelPayload& p) {
  IDirect3DSurface8* surface = nullptr;
  HRESULT hr = texture_->GetSurfaceLevel(p.Level, &surface);
  return HandOutFetched<Surface8Replay>(hr, surface, device(), table());
}

int32_t Texture8Replay::addDirtyRect(const TextureAddDirtyRectPayload& p) {
  return texture_->AddDirtyRect(RecordedRect(p.Rect));
}

// ---- CubeTexture8Replay ----

CubeTexture8Replay::CubeTexture8Replay(IDirect3DCubeTexture8* real, ReplayObject* device, ObjectTable* table)
    : BaseTexture8Replay(table, device, real, CubeTexture8Interfaces), cubeTexture_(real) {
  D3DSURFACE_DESC desc = {};
  if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel8(format_);
  uint32_t records = 0;
  locks_ = EmptyRecords<LockRecord>(real->GetLevelCount() * Faces, &records);
  levels_ = records / Faces;
}

int32_t CubeTexture8Replay::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case CmdLock8:
    case CmdLock16:
    case CmdLockRect: return ReplayRecord(this, &CubeTexture8Replay::lockRect, CmdLockRect, streams);
    case CmdUnlockRect: return ReplayRecord(this, &CubeTexture8Replay::unlockRect, code, streams);
    case CmdGetLevelDesc: return ReplayRecord(this, &CubeTexture8Replay::getLevelDesc, code, streams);
    case CmdGetCubeMapSurface: return ReplayRecord(this, &CubeTexture8Replay::getCubeMapSurface, code, streams);
    case CmdAddDirtyRect: return ReplayRecord(this, &CubeTexture8Replay::addDirtyRect, code, streams);
    default: return handleBaseTextureCommand(code, streams);
  }
}

int32_t CubeTexture8Replay::lockRect(const CubeTextureLockRectPayload& p) {
  LockRecord* record = lockOf(p.FaceType, p.Level);
  const RECT* rect = RecordedRect(p.Rect);
  if (!record || !LevelHoldsRect<D3DSURFACE_DESC>(cubeTexture_, p.Level, rect, format_)) return E_FAIL;
  const D3DCUBEMAP_FACES face = static_cast<D3DCUBEMAP_FACES>(p.FaceType);
  HRESULT hr = cubeTexture_->LockRect(face, p.Level, lockedRect(*record), rect, p.Flags);
  if (LockCarriesTexels(*record, hr, p.Flags))
    measureLevel(*record, cubeTexture_, p.Level, rect, format_, bitsPerPixel_);
  return hr;
}

int32_t CubeTexture8Replay::unlockRect(const CubeTextureUnlockRectPayload& p, StreamFile** streams) {
  LockRecord* record = lockOf(p.FaceType, p.Level);
  if (!record) return E_FAIL;
  const bool uploaded = UploadTexels(*record, streams[TEXTURE_STREAM]);
  return UnlockResult(uploaded, cubeTexture_->UnlockRect(static_cast<D3DCUBEMAP_FACES>(p.FaceType), p.Level));
}

int32_t CubeTexture8Replay::getLevelDesc(const GetLevelDescPayload& p) {
  D3DSURFACE_DESC desc;
  return cubeTexture_->GetLevelDesc(p.Level, &desc);
}

int32_t CubeTexture8Replay::getCubeMapSurface(const GetCubeMapSurfacePayload& p) {
  IDirect3DSurface8* surface = nullptr;
  HRESULT hr = cubeTexture_->GetCubeMapSurface(static_cast<D3DCUBEMAP_FACES>(p.FaceType), p.Level, &surface);
  return HandOutFetched<Surface8Replay>(hr, surface, device(), table());
}

int32_t CubeTexture8Replay::addDirtyRect(const CubeTextureAddDirtyRectPayload& p) {
  return cubeTexture_->AddDirtyRect(static_cast<D3DCUBEMAP_FACES>(p.FaceType), RecordedRect(p.Rect));
}

// ---- VolumeTexture8Replay ----

VolumeTexture8Replay::VolumeTexture8Replay(IDirect3DVolumeTexture8* real, ReplayObject* device, ObjectTable* table)
    : BaseTexture8Replay(table, device, real, VolumeTexture8Interfaces), volumeTexture_(real) {
  D3DVOLUME_DESC desc = {};
  if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
  bitsPerPixel_ = FormatBitsPerPixel8(format_);
  locks_ = EmptyRecords<BoxLockRecord>(real->GetLevelCount(), &levels_);
}

int32_t VolumeTexture8Replay::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case CmdLock8:
    case CmdLock16:
    case CmdLockBox: return ReplayRecord(this, &VolumeTexture8Replay::lockBox, CmdLockBox, streams);
    case CmdUnlockBox: return ReplayRecord(this, &VolumeTexture8Replay::unlockBox, code, streams);
    case CmdGetLevelDesc: return ReplayRecord(this, &VolumeTexture8Replay::getLevelDesc, code, streams);
    case CmdGetVolumeLevel: return ReplayRecord(this, &VolumeTexture8Replay::getVolumeLevel, code, streams);
    case CmdAddDirtyBox: return ReplayRecord(this, &VolumeTexture8Replay::addDirtyBox, code, streams);
    default: return handleBaseTextureCommand(code, streams);
  }
}

int32_t VolumeTexture8Replay::lockBox(const VolumeTextureLockBoxPayload& p) {
  BoxLockRecord* record = lockOf(p.Level);
  const D3DBOX* box = RecordedBox(p.Box);
  if (!record || !VolumeLevelHoldsBox<D3DVOLUME_DESC>(volumeTexture_, p.Level, box, format_)) return E_FAIL;
  HRESULT hr = volumeTexture_->LockBox(p.Level, lockedBox(*record), box, p.Flags);
  if (LockCarriesTexels(*record, hr, p.Flags))
    measureVolumeLevel(*record, volumeTexture_, p.Level, box, format_, bitsPerPixel_);
  return hr;
}

int32_t VolumeTexture8Replay::unlockBox(const VolumeTextureUnlockBoxPayload& p, StreamFile** streams) {
  BoxLockRecord* record = lockOf(p.Level);
  if (!record) return E_FAIL;
  const bool uploaded = UploadTexels(*record, streams[TEXTURE_STREAM]);
  return UnlockResult(uploaded, volumeTexture_->UnlockBox(p.Level));
}

int32_t VolumeTexture8Replay::getLevelDesc(const GetLevelDescPayload& p) {
  D3DVOLUME_DESC desc;
  return volumeTexture_->GetLevelDesc(p.Level, &desc);
}

int32_t VolumeTexture8Replay::getVolumeLevel(const GetVolumeLevelPayload& p) {
  IDirect3DVolume8* volume = nullptr;
  HRESULT hr = volumeTexture_->GetVolumeLevel(p.Level, &volume);
  return HandOutFetched<Volume8Replay>(hr, volume, device(), table());
}

int32_t VolumeTexture8Replay::addDirtyBox(const AddDirtyBoxPayload& p) {
  return volumeTexture_->AddDirtyBox(RecordedBox(p.Box));
}
