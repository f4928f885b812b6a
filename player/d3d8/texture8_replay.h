// The replay objects of Direct3D 8 textures, cube textures and volume textures: one lock record
// per level (per face and level for cube textures), level descriptions, the surfaces and
// volumes that the level getters hand out, and dirty regions; the rest goes to the
// base-texture handler.
#pragma once
#include <memory>
#include "lock_record.h"
#include "replay8_api.h"

class Texture8Replay final : public BaseTexture8Replay {
 public:
  Texture8Replay(IDirect3DTexture8* real, ReplayObject* device, ObjectTable* table);
  void* getRealInterface() override { return texture_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3DTexture8* texture() const { return texture_; }

 private:
  LockRecord* lockOf(uint32_t level) { return level < levels_ ? &locks_[level] : nullptr; }
  int32_t lockRect(const TextureLockRectPayload& p);
  int32_t unlockRect(const TextureUnlockRectPayload& p, StreamFile** streams);
  int32_t getLevelDesc(const GetLevelDescPayload& p);
  int32_t getSurfaceLevel(const GetSurfaceLevelPayload& p);
  int32_t addDirtyRect(const TextureAddDirtyRectPayload& p);

  IDirect3DTexture8* texture_;
  std::unique_ptr<LockRecord[]> locks_;  // one per level, empty until a writable lock succeeds
  uint32_t levels_ = 0;
  uint32_t bitsPerPixel_ = 0;
  D3DFORMAT format_ = D3DFMT_UNKNOWN;  // of level 0, used for every level
};

class CubeTexture8Replay final : public BaseTexture8Replay {
 public:
  CubeTexture8Replay(IDirect3DCubeTexture8* real, ReplayObject* device, ObjectTable* table);
  void* getRealInterface() override { return cubeTexture_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3DCubeTexture8* cubeTexture() const { return cubeTexture_; }

 private:
  static constexpr uint32_t Faces = 6;
  // The record of face f in level l at l x 6 + f.
  LockRecord* lockOf(uint32_t face, uint32_t level) {
    return face < Faces && level < levels_ ? &locks_[level * Faces + face] : nullptr;
  }
  int32_t lockRect(const CubeTextureLockRectPayload& p);
  int32_t unlockRect(const CubeTextureUnlockRectPayload& p, StreamFile** streams);
  int32_t getLevelDesc(const GetLevelDescPayload& p);
  int32_t getCubeMapSurface(const GetCubeMapSurfacePayload& p);
  int32_t addDirtyRect(const CubeTextureAddDirtyRectPayload& p);

  IDirect3DCubeTexture8* cubeTexture_;
  std::unique_ptr<LockRecord[]> locks_;  // levels x 6
  uint32_t levels_ = 0;
  uint32_t bitsPerPixel_ = 0;
  D3DFORMAT format_ = D3DFMT_UNKNOWN;
};

class VolumeTexture8Replay final : public BaseTexture8Replay {
 public:
  VolumeTexture8Replay(IDirect3DVolumeTexture8* real, ReplayObject* device, ObjectTable* table);
  void* getRealInterface() override { return volumeTexture_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3DVolumeTexture8* volumeTexture() const { return volumeTexture_; }

 private:
  BoxLockRecord* lockOf(uint32_t level) { return level < levels_ ? &locks_[level] : nullptr; }
  int32_t lockBox(const VolumeTextureLockBoxPayload& p);
  int32_t unlockBox(const VolumeTextureUnlockBoxPayload& p, StreamFile** streams);
  int32_t getLevelDesc(const GetLevelDescPayload& p);
  int32_t getVolumeLevel(const GetVolumeLevelPayload& p);
  int32_t addDirtyBox(const AddDirtyBoxPayload& p);

  IDirect3DVolumeTexture8* volumeTexture_;
  std::unique_ptr<BoxLockRecord[]> locks_;
  uint32_t levels_ = 0;
  uint32_t bitsPerPixel_ = 0;
  D3DFORMAT format_ = D3DFMT_UNKNOWN;
};
