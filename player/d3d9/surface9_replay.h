// The replay objects of Direct3D 9 surfaces (resources) and volumes (no resources): locks with
// their texel uploads, descriptions, containers and, for surfaces, the device context.
#pragma once
#include "replay/linked_replay.h"
#include "lock_record.h"
#include "replay9_api.h"

class Surface9Replay final : public Resource9Replay {
 public:
  Surface9Replay(IDirect3DSurface9* real, ReplayObject* device, ObjectTable* table);
  void* getRealInterface() override { return realResource_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3DSurface9* surface() const { return realResource_; }

 private:
  int32_t lockRect(const SurfaceLockRectPayload& p);
  int32_t unlockRect(const SurfaceUnlockRectPayload& p, StreamFile** streams);
  int32_t getDesc(const GetDescPayload& p);
  int32_t getContainer(const GetContainerPayload& p);
  int32_t getDC(const GetDCPayload& p);
  int32_t releaseDC(const ReleaseDCPayload& p);

  IDirect3DSurface9* realResource_;
  LockRecord lock_ = {};
  uint32_t bitsPerPixel_ = 0;
  D3DFORMAT format_ = D3DFMT_UNKNOWN;
  HDC dc_ = nullptr;  // from GetDC until ReleaseDC
};

class Volume9Replay final : public LinkedReplay<IDirect3DVolume9, Replay9Api> {
 public:
  Volume9Replay(IDirect3DVolume9* real, ReplayObject* device, ObjectTable* table);
  void* getRealInterface() override { return realResource_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
  IDirect3DVolume9* volume() const { return realResource_; }

 private:
  int32_t lockBox(const VolumeLockBoxPayload& p);
  int32_t unlockBox(const VolumeUnlockBoxPayload& p, StreamFile** streams);
  int32_t getDesc(const GetDescPayload& p);
  int32_t getContainer(const GetContainerPayload& p);

  IDirect3DVolume9* realResource_;
  BoxLockRecord lock_ = {};
  uint32_t bitsPerPixel_ = 0;
  D3DFORMAT format_ = D3DFMT_UNKNOWN;
};
