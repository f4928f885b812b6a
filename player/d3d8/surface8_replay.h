// The replay objects of Direct3D 8 surfaces and volumes, which Direct3D 8 does not count as
// resources: the linked calls, locks with their texel uploads, descriptions and containers.
#pragma once
#include "replay/linked_replay.h"
#include "lock_record.h"
#include "replay8_api.h"

class Surface8Replay final : public LinkedReplay<IDirect3DSurface8, Replay8Api> {
 public:
  Surface8Replay(IDirect3DSurface8* real, ReplayObject* device, ObjectTable* table);
  void* getRealInterface() override { return surface_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3DSurface8* surface() const { return surface_; }

 private:
  int32_t lockRect(const SurfaceLockRectPayload& p);
  int32_t unlockRect(const SurfaceUnlockRectPayload& p, StreamFile** streams);
  int32_t getDesc(const GetDescPayload& p);
  int32_t getContainer(const GetContainerPayload& p);

  IDirect3DSurface8* surface_;
  LockRecord lock_ = {};
  uint32_t bitsPerPixel_ = 0;
  D3DFORMAT format_ = D3DFMT_UNKNOWN;
};

class Volume8Replay final : public LinkedReplay<IDirect3DVolume8, Replay8Api> {
 public:
  Volume8Replay(IDirect3DVolume8* real, ReplayObject* device, ObjectTable* table);
  void* getRealInterface() override { return volume_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3DVolume8* volume() const { return volume_; }

 private:
  int32_t lockBox(const VolumeLockBoxPayload& p);
  int32_t unlockBox(const VolumeUnlockBoxPayload& p, StreamFile** streams);
  int32_t getDesc(const GetDescPayload& p);
  int32_t getContainer(const GetContainerPayload& p);

  IDirect3DVolume8* volume_;
  BoxLockRecord lock_ = {};
  uint32_t bitsPerPixel_ = 0;
  D3DFORMAT format_ = D3DFMT_UNKNOWN;
};

// GetContainer of a surface or volume: the reference that the real call added stays where the
// capture library handed out an intercept (the device, or a texture that has a replay object),
// whose recorded Release gives it back; otherwise the game got the real object, whose release
// went unrecorded, so it goes back at once.
int32_t ReplayGetContainer8(HRESULT hr, const GUID& riid, void* container, ReplayObject* device);
