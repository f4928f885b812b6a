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
#include "lock_record.h"
#include "resource_replay.h"
#include "replay_adopt.h"
#include "texel_replay.h"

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
      : Layer(table, device, real, Api::Answers(real)), texture_(real), locks_(real->GetLevelCount(), 1) {
    typename Api::SurfaceDesc desc = {};
    if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
    bitsPerPixel_ = Api::BitsPerPixel(format_);
  }

 private:
  int32_t lockRect(const TextureLockRectPayload& p) {
    if (!locks_.made()) return E_OUTOFMEMORY;
    const RECT* rect = RecordedRect(p.Rect);
    auto realLock = [&](LockRecord& r) { return texture_->LockRect(p.Level, Api::Locked(r), rect, p.Flags); };
    TexelLock<LockRecord>* lock = locks_.at(p.Level);
    if (!lock) return ReplayUnrecordedLock<LockRecord>(realLock);
    return ReplayTexelLock(*lock, LevelHoldsRect<typename Api::SurfaceDesc>(texture_, p.Level, rect, format_), p.Flags,
                           realLock,
                           [&](LockRecord& r) { measureLevel(r, texture_, p.Level, rect, format_, bitsPerPixel_); });
  }
  int32_t unlockRect(const TextureUnlockRectPayload& p, StreamFile** streams) {
    if (!locks_.made()) return E_OUTOFMEMORY;
    return ReplayTexelUnlock(locks_.at(p.Level), streams[TEXTURE_STREAM],
                             [&] { return texture_->UnlockRect(p.Level); });
  }
  int32_t getLevelDesc(const GetLevelDescPayload& p) {
    typename Api::SurfaceDesc desc;
    return Replayed(texture_->GetLevelDesc(p.Level, &desc));
  }
  // A level past the last is the runtime's to refuse: a game that probes for it failed at
  // capture the same way, and that ends nothing (HandOutFetched).
  int32_t getSurfaceLevel(const GetSurfaceLevelPayload& p) {
    typename Api::Surface* surface = nullptr;
    HRESULT hr = texture_->GetSurfaceLevel(p.Level, &surface);
    return HandOutFetched<typename Api::HandedOutSurface>(hr, surface, this->device(), this->table());
  }
  int32_t addDirtyRect(const TextureAddDirtyRectPayload& p) {
    return Replayed(texture_->AddDirtyRect(RecordedRect(p.Rect)));
  }

  Texture* texture_;
  LevelTexelLocks<LockRecord> locks_;  // one per level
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
      : Layer(table, device, real, Api::Answers(real)), cubeTexture_(real), locks_(real->GetLevelCount(), Faces) {
    typename Api::SurfaceDesc desc = {};
    if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
    bitsPerPixel_ = Api::BitsPerPixel(format_);
  }

 private:
  static constexpr uint32_t Faces = 6;
  static typename Api::CubeMapFace Face(uint32_t face) { return static_cast<typename Api::CubeMapFace>(face); }

  // The lock of face f in level l is the l x 6 + f-th.
  int32_t lockRect(const CubeTextureLockRectPayload& p) {
    if (!locks_.made()) return E_OUTOFMEMORY;
    const RECT* rect = RecordedRect(p.Rect);
    auto realLock = [&](LockRecord& r) {
      return cubeTexture_->LockRect(Face(p.FaceType), p.Level, Api::Locked(r), rect, p.Flags);
    };
    TexelLock<LockRecord>* lock = locks_.at(p.Level, p.FaceType);
    if (!lock) return ReplayUnrecordedLock<LockRecord>(realLock);
    return ReplayTexelLock(
        *lock, LevelHoldsRect<typename Api::SurfaceDesc>(cubeTexture_, p.Level, rect, format_), p.Flags, realLock,
        [&](LockRecord& r) { measureLevel(r, cubeTexture_, p.Level, rect, format_, bitsPerPixel_); });
  }
  int32_t unlockRect(const CubeTextureUnlockRectPayload& p, StreamFile** streams) {
    if (!locks_.made()) return E_OUTOFMEMORY;
    return ReplayTexelUnlock(locks_.at(p.Level, p.FaceType), streams[TEXTURE_STREAM],
                             [&] { return cubeTexture_->UnlockRect(Face(p.FaceType), p.Level); });
  }
  int32_t getLevelDesc(const GetLevelDescPayload& p) {
    typename Api::SurfaceDesc desc;
    return Replayed(cubeTexture_->GetLevelDesc(p.Level, &desc));
  }
  int32_t getCubeMapSurface(const GetCubeMapSurfacePayload& p) {
    typename Api::Surface* surface = nullptr;
    HRESULT hr = cubeTexture_->GetCubeMapSurface(Face(p.FaceType), p.Level, &surface);
    return HandOutFetched<typename Api::HandedOutSurface>(hr, surface, this->device(), this->table());
  }
  int32_t addDirtyRect(const CubeTextureAddDirtyRectPayload& p) {
    return Replayed(cubeTexture_->AddDirtyRect(Face(p.FaceType), RecordedRect(p.Rect)));
  }

  CubeTexture* cubeTexture_;
  LevelTexelLocks<LockRecord> locks_;  // six per level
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
      : Layer(table, device, real, Api::Answers(real)), volumeTexture_(real), locks_(real->GetLevelCount(), 1) {
    typename Api::VolumeDesc desc = {};
    if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
    bitsPerPixel_ = Api::BitsPerPixel(format_);
  }

 private:
  using Box = typename Api::Box;
  static const Box* RecordedBox(const void* box) { return static_cast<const Box*>(RecordedBoxOrNull(box)); }

  int32_t lockBox(const VolumeTextureLockBoxPayload& p) {
    if (!locks_.made()) return E_OUTOFMEMORY;
    const Box* box = RecordedBox(p.Box);
    auto realLock = [&](BoxLockRecord& r) { return volumeTexture_->LockBox(p.Level, Api::Locked(r), box, p.Flags); };
    TexelLock<BoxLockRecord>* lock = locks_.at(p.Level);
    if (!lock) return ReplayUnrecordedLock<BoxLockRecord>(realLock);
    return ReplayTexelLock(
        *lock, VolumeLevelHoldsBox<typename Api::VolumeDesc>(volumeTexture_, p.Level, box, format_), p.Flags, realLock,
        [&](BoxLockRecord& r) { measureVolumeLevel(r, volumeTexture_, p.Level, box, format_, bitsPerPixel_); });
  }
  int32_t unlockBox(const VolumeTextureUnlockBoxPayload& p, StreamFile** streams) {
    if (!locks_.made()) return E_OUTOFMEMORY;
    return ReplayTexelUnlock(locks_.at(p.Level), streams[TEXTURE_STREAM],
                             [&] { return volumeTexture_->UnlockBox(p.Level); });
  }
  int32_t getLevelDesc(const GetLevelDescPayload& p) {
    typename Api::VolumeDesc desc;
    return Replayed(volumeTexture_->GetLevelDesc(p.Level, &desc));
  }
  int32_t getVolumeLevel(const GetVolumeLevelPayload& p) {
    typename Api::Volume* volume = nullptr;
    HRESULT hr = volumeTexture_->GetVolumeLevel(p.Level, &volume);
    return HandOutFetched<typename Api::HandedOutVolume>(hr, volume, this->device(), this->table());
  }
  int32_t addDirtyBox(const AddDirtyBoxPayload& p) { return Replayed(volumeTexture_->AddDirtyBox(RecordedBox(p.Box))); }

  VolumeTexture* volumeTexture_;
  LevelTexelLocks<BoxLockRecord> locks_;
  uint32_t bitsPerPixel_ = 0;
  typename Api::Format format_ = {};
};
