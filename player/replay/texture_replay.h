// The replay objects of textures, cube textures and volume textures of both APIs: one lock
// record per level (per face and level for cube textures), level descriptions, the surfaces and
// volumes that the level getters hand out, and dirty regions; the rest goes to the layer below
// (the base-texture handler, or what an API adds to every texture kind). Templates over an API
// description (surface_replay.h) and that layer; include no Direct3D header. Each API's own
// code names and instantiates them.
//
// What these templates need of the API description beyond surface_replay.h:
//
//   using Texture = IDirect3DTexture8;  using CubeTexture = IDirect3DCubeTexture8;
//   using VolumeTexture = IDirect3DVolumeTexture8;  using CubeMapFace = D3DCUBEMAP_FACES;
//   using HandedOutSurface = Surface8Replay;  using HandedOutVolume = Volume8Replay;
//   static const AnsweredInterfaces& Answers(Texture*);  and of CubeTexture*, VolumeTexture*
#pragma once
#include <memory>
#include <new>
#include "lock_record.h"
#include "resource_replay.h"
#include "replay_adopt.h"
#include "texel_replay.h"

// Records for `count` locks, all empty; none when they cannot be had, so that every lock then
// fails cleanly instead of writing anywhere.
template <class Record>
std::unique_ptr<Record[]> EmptyRecords(uint32_t count, uint32_t* made) {
  std::unique_ptr<Record[]> records(count ? new (std::nothrow) Record[count]() : nullptr);
  *made = records ? count : 0;
  return records;
}

template <class Api, class Layer>
class TextureReplay : public Layer {
 public:
  using Texture = typename Api::Texture;
  void* getRealInterface() override { return texture_; }
  // Every lock code is read as the texture lock it always is.
  int32_t handleCommand(uint16_t code, StreamFile** streams) override {
    using Self = TextureReplay;
    switch (code) {
      case CmdLock8:
      case CmdLock16:
      case CmdLockRect: return ReplayRecord(this, &Self::lockRect, CmdLockRect, streams);
      case CmdUnlockRect: return ReplayRecord(this, &Self::unlockRect, code, streams);
      case CmdGetLevelDesc: return ReplayRecord(this, &Self::getLevelDesc, code, streams);
      case CmdGetSurfaceLevel: return ReplayRecord(this, &Self::getSurfaceLevel, code, streams);
      case CmdAddDirtyRect: return ReplayRecord(this, &Self::addDirtyRect, code, streams);
      default: return Layer::handleCommand(code, streams);
    }
  }
  Texture* texture() const { return texture_; }

  TextureReplay(Texture* real, ReplayObject* device, ObjectTable* table)
      : Layer(table, device, real, Api::Answers(real)), texture_(real) {
    typename Api::SurfaceDesc desc = {};
    if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
    bitsPerPixel_ = Api::BitsPerPixel(format_);
    locks_ = EmptyRecords<LockRecord>(real->GetLevelCount(), &levels_);
  }

 private:
  LockRecord* lockOf(uint32_t level) { return level < levels_ ? &locks_[level] : nullptr; }

  int32_t lockRect(const TextureLockRectPayload& p) {
    LockRecord* record = lockOf(p.Level);
    const RECT* rect = RecordedRect(p.Rect);
    if (!record || !LevelHoldsRect<typename Api::SurfaceDesc>(texture_, p.Level, rect, format_)) return E_FAIL;
    HRESULT hr = texture_->LockRect(p.Level, Api::Locked(*record), rect, p.Flags);
    if (LockCarriesTexels(*record, hr, p.Flags))
      measureLevel(*record, texture_, p.Level, rect, format_, bitsPerPixel_);
    return hr;
  }
  int32_t unlockRect(const TextureUnlockRectPayload& p, StreamFile** streams) {
    LockRecord* record = lockOf(p.Level);
    if (!record) return E_FAIL;
    const bool uploaded = UploadTexels(*record, streams[TEXTURE_STREAM]);
    return UnlockResult(uploaded, texture_->UnlockRect(p.Level));
  }
  int32_t getLevelDesc(const GetLevelDescPayload& p) {
    typename Api::SurfaceDesc desc;
    return texture_->GetLevelDesc(p.Level, &desc);
  }
  // A level past the last is the runtime's to refuse: a game that probes for it failed at
  // capture the same way, and that ends nothing (HandOutFetched).
  int32_t getSurfaceLevel(const GetSurfaceLevelPayload& p) {
    typename Api::Surface* surface = nullptr;
    HRESULT hr = texture_->GetSurfaceLevel(p.Level, &surface);
    return HandOutFetched<typename Api::HandedOutSurface>(hr, surface, this->device(), this->table());
  }
  int32_t addDirtyRect(const TextureAddDirtyRectPayload& p) { return texture_->AddDirtyRect(RecordedRect(p.Rect)); }

  Texture* texture_;
  std::unique_ptr<LockRecord[]> locks_;  // one per level, empty until a writable lock succeeds
  uint32_t levels_ = 0;
  uint32_t bitsPerPixel_ = 0;
  typename Api::Format format_ = {};  // of level 0, used for every level
};

template <class Api, class Layer>
class CubeTextureReplay : public Layer {
 public:
  using CubeTexture = typename Api::CubeTexture;
  void* getRealInterface() override { return cubeTexture_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override {
    using Self = CubeTextureReplay;
    switch (code) {
      case CmdLock8:
      case CmdLock16:
      case CmdLockRect: return ReplayRecord(this, &Self::lockRect, CmdLockRect, streams);
      case CmdUnlockRect: return ReplayRecord(this, &Self::unlockRect, code, streams);
      case CmdGetLevelDesc: return ReplayRecord(this, &Self::getLevelDesc, code, streams);
      case CmdGetCubeMapSurface: return ReplayRecord(this, &Self::getCubeMapSurface, code, streams);
      case CmdAddDirtyRect: return ReplayRecord(this, &Self::addDirtyRect, code, streams);
      default: return Layer::handleCommand(code, streams);
    }
  }
  CubeTexture* cubeTexture() const { return cubeTexture_; }

  CubeTextureReplay(CubeTexture* real, ReplayObject* device, ObjectTable* table)
      : Layer(table, device, real, Api::Answers(real)), cubeTexture_(real) {
    typename Api::SurfaceDesc desc = {};
    if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
    bitsPerPixel_ = Api::BitsPerPixel(format_);
    uint32_t records = 0;
    locks_ = EmptyRecords<LockRecord>(real->GetLevelCount() * Faces, &records);
    levels_ = records / Faces;
  }

 private:
  static constexpr uint32_t Faces = 6;
  // The record of face f in level l at l x 6 + f.
  LockRecord* lockOf(uint32_t face, uint32_t level) {
    return face < Faces && level < levels_ ? &locks_[level * Faces + face] : nullptr;
  }
  static typename Api::CubeMapFace Face(uint32_t face) { return static_cast<typename Api::CubeMapFace>(face); }

  int32_t lockRect(const CubeTextureLockRectPayload& p) {
    LockRecord* record = lockOf(p.FaceType, p.Level);
    const RECT* rect = RecordedRect(p.Rect);
    if (!record || !LevelHoldsRect<typename Api::SurfaceDesc>(cubeTexture_, p.Level, rect, format_)) return E_FAIL;
    HRESULT hr = cubeTexture_->LockRect(Face(p.FaceType), p.Level, Api::Locked(*record), rect, p.Flags);
    if (LockCarriesTexels(*record, hr, p.Flags))
      measureLevel(*record, cubeTexture_, p.Level, rect, format_, bitsPerPixel_);
    return hr;
  }
  int32_t unlockRect(const CubeTextureUnlockRectPayload& p, StreamFile** streams) {
    LockRecord* record = lockOf(p.FaceType, p.Level);
    if (!record) return E_FAIL;
    const bool uploaded = UploadTexels(*record, streams[TEXTURE_STREAM]);
    return UnlockResult(uploaded, cubeTexture_->UnlockRect(Face(p.FaceType), p.Level));
  }
  int32_t getLevelDesc(const GetLevelDescPayload& p) {
    typename Api::SurfaceDesc desc;
    return cubeTexture_->GetLevelDesc(p.Level, &desc);
  }
  int32_t getCubeMapSurface(const GetCubeMapSurfacePayload& p) {
    typename Api::Surface* surface = nullptr;
    HRESULT hr = cubeTexture_->GetCubeMapSurface(Face(p.FaceType), p.Level, &surface);
    return HandOutFetched<typename Api::HandedOutSurface>(hr, surface, this->device(), this->table());
  }
  int32_t addDirtyRect(const CubeTextureAddDirtyRectPayload& p) {
    return cubeTexture_->AddDirtyRect(Face(p.FaceType), RecordedRect(p.Rect));
  }

  CubeTexture* cubeTexture_;
  std::unique_ptr<LockRecord[]> locks_;  // levels x 6
  uint32_t levels_ = 0;
  uint32_t bitsPerPixel_ = 0;
  typename Api::Format format_ = {};
};

template <class Api, class Layer>
class VolumeTextureReplay : public Layer {
 public:
  using VolumeTexture = typename Api::VolumeTexture;
  void* getRealInterface() override { return volumeTexture_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override {
    using Self = VolumeTextureReplay;
    switch (code) {
      case CmdLock8:
      case CmdLock16:
      case CmdLockBox: return ReplayRecord(this, &Self::lockBox, CmdLockBox, streams);
      case CmdUnlockBox: return ReplayRecord(this, &Self::unlockBox, code, streams);
      case CmdGetLevelDesc: return ReplayRecord(this, &Self::getLevelDesc, code, streams);
      case CmdGetVolumeLevel: return ReplayRecord(this, &Self::getVolumeLevel, code, streams);
      case CmdAddDirtyBox: return ReplayRecord(this, &Self::addDirtyBox, code, streams);
      default: return Layer::handleCommand(code, streams);
    }
  }
  VolumeTexture* volumeTexture() const { return volumeTexture_; }

  VolumeTextureReplay(VolumeTexture* real, ReplayObject* device, ObjectTable* table)
      : Layer(table, device, real, Api::Answers(real)), volumeTexture_(real) {
    typename Api::VolumeDesc desc = {};
    if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
    bitsPerPixel_ = Api::BitsPerPixel(format_);
    locks_ = EmptyRecords<BoxLockRecord>(real->GetLevelCount(), &levels_);
  }

 private:
  using Box = typename Api::Box;
  BoxLockRecord* lockOf(uint32_t level) { return level < levels_ ? &locks_[level] : nullptr; }
  static const Box* RecordedBox(const void* box) { return static_cast<const Box*>(RecordedBoxOrNull(box)); }

  int32_t lockBox(const VolumeTextureLockBoxPayload& p) {
    BoxLockRecord* record = lockOf(p.Level);
    const Box* box = RecordedBox(p.Box);
    if (!record || !VolumeLevelHoldsBox<typename Api::VolumeDesc>(volumeTexture_, p.Level, box, format_))
      return E_FAIL;
    HRESULT hr = volumeTexture_->LockBox(p.Level, Api::Locked(*record), box, p.Flags);
    if (LockCarriesTexels(*record, hr, p.Flags))
      measureVolumeLevel(*record, volumeTexture_, p.Level, box, format_, bitsPerPixel_);
    return hr;
  }
  int32_t unlockBox(const VolumeTextureUnlockBoxPayload& p, StreamFile** streams) {
    BoxLockRecord* record = lockOf(p.Level);
    if (!record) return E_FAIL;
    const bool uploaded = UploadTexels(*record, streams[TEXTURE_STREAM]);
    return UnlockResult(uploaded, volumeTexture_->UnlockBox(p.Level));
  }
  int32_t getLevelDesc(const GetLevelDescPayload& p) {
    typename Api::VolumeDesc desc;
    return volumeTexture_->GetLevelDesc(p.Level, &desc);
  }
  int32_t getVolumeLevel(const GetVolumeLevelPayload& p) {
    typename Api::Volume* volume = nullptr;
    HRESULT hr = volumeTexture_->GetVolumeLevel(p.Level, &volume);
    return HandOutFetched<typename Api::HandedOutVolume>(hr, volume, this->device(), this->table());
  }
  int32_t addDirtyBox(const AddDirtyBoxPayload& p) { return volumeTexture_->AddDirtyBox(RecordedBox(p.Box)); }

  VolumeTexture* volumeTexture_;
  std::unique_ptr<BoxLockRecord[]> locks_;
  uint32_t levels_ = 0;
  uint32_t bitsPerPixel_ = 0;
  typename Api::Format format_ = {};
};
