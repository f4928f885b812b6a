// The replay objects of Direct3D 9 textures, cube textures and volume textures: one lock record
// per level (per face and level for cube textures), level descriptions, the surfaces and
// volumes that the level getters hand out, dirty regions and the mipmap generation calls; the
// rest goes to the base-texture handler.
#pragma once
#include <memory>
#include "lock_record.h"
#include "replay9_api.h"

// The calls that Direct3D 9 adds to every texture kind.
class MipmapTexture9Replay : public BaseTexture9Replay {
 protected:
  MipmapTexture9Replay(ObjectTable* table, ReplayObject* device, IDirect3DBaseTexture9* real,
                       const AnsweredInterfaces& answered)
      : BaseTexture9Replay(table, device, real, answered) {}
  // Codes 275 to 277, then the base-texture handler.
  int32_t handleMipmapCommand(uint16_t code, StreamFile** streams);

 private:
  int32_t setAutoGenFilterType(const SetAutoGenFilterTypePayload& p);
  int32_t getAutoGenFilterType(const GetAutoGenFilterTypePayload& p);
  int32_t generateMipSubLevels(const GenerateMipSubLevelsPayload& p);
};

class Texture9Replay final : public MipmapTexture9Replay {
 public:
  Texture9Replay(IDirect3DTexture9* real, ReplayObject* device, ObjectTable* table);
  void* getRealInterface() override { return realResource_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3DTexture9* texture() const { return realResource_; }

 private:
  LockRecord* lockOf(uint32_t level) { return level < levels_ ? &locks_[level] : nullptr; }
  int32_t lockRect(const TextureLockRectPayload& p);
  int32_t unlockRect(const TextureUnlockRectPayload& p, StreamFile** streams);
  int32_t getLevelDesc(const GetLevelDescPayload& p);
  int32_t getSurfaceLevel(const GetSurfaceLevelPayload& p);
  int32_t addDirtyRect(const TextureAddDirtyRectPayload& p);

  IDirect3DTexture9* realResource_;
  std::unique_ptr<LockRecord[]> locks_;  // one per level, empty until a writable lock succeeds
  uint32_t levels_ = 0;
  uint32_t bitsPerPixel_ = 0;
  D3DFORMAT format_ = D3DFMT_UNKNOWN;  // of level 0, used for every level
};

class CubeTexture9Replay final : public MipmapTexture9Replay {
 public:
  CubeTexture9Replay(IDirect3DCubeTexture9* real, ReplayObject* device, ObjectTable* table);
  void* getRealInterface() override { return realResource_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3DCubeTexture9* cubeTexture() const { return realResource_; }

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

  IDirect3DCubeTexture9* realResource_;
  std::unique_ptr<LockRecord[]> locks_;  // levels x 6
  uint32_t levels_ = 0;
  uint32_t bitsPerPixel_ = 0;
  D3DFORMAT format_ = D3DFMT_UNKNOWN;
};

class VolumeTexture9Replay final : public MipmapTexture9Replay {
 public:
  VolumeTexture9Replay(IDirect3DVolumeTexture9* real, ReplayObject* device, ObjectTable* table);
  void* getRealInterface() override { return realResource_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3DVolumeTexture9* volumeTexture() const { return realResource_; }

 private:
  BoxLockRecord* lockOf(uint32_t level) { return level < levels_ ? &locks_[level] : nullptr; }
  int32_t lockBox(const VolumeTextureLockBoxPayload& p);
  int32_t unlockBox(const VolumeTextureUnlockBoxPayload& p, StreamFile** streams);
  int32_t getLevelDesc(const GetLevelDescPayload& p);
  int32_t getVolumeLevel(const GetVolumeLevelPayload& p);
  int32_t addDirtyBox(const AddDirtyBoxPayload& p);

  IDirect3DVolumeTexture9* realResource_;
  std::unique_ptr<BoxLockRecord[]> locks_;
  uint32_t levels_ = 0;
  uint32_t bitsPerPixel_ = 0;
  D3DFORMAT format_ = D3DFMT_UNKNOWN;
};
