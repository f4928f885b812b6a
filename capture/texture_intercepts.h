// The three texture intercepts of both APIs (textures, cube textures, volume textures) over an
// API description (Api8, Api9): each hands out one surface or volume intercept per real level
// and captures the texels of every writable level lock at its unlock. The concrete classes
// (Tex8, CubeTex9 ...) only name their public identifier. This header includes neither d3d8.h
// nor d3d9.h; the measuring functions (measureLevel, measureVolumeLevel) come from the API's
// pixel geometry header, which the instantiating translation unit includes.
#pragma once
#include <type_traits>
#include "hand_out.h"
#include "level_locks.h"
#include "resource_wrap.h"
#include "texel_format_report.h"

// What the three kinds share: the lock records (`perLevel` of them per level, of the count taken
// at construction), the format and bits per pixel of level 0 (used for every level), the level
// description and the level hand-out. Record is LockRecord for rectangles, BoxLockRecord for
// volume textures.
template <class Interface, class Api, class Record, class LevelDesc>
class LevelTextureIntercept : public BaseTextureIntercept<Interface, Api> {
 public:
  HRESULT STDMETHODCALLTYPE GetLevelDesc(UINT Level, LevelDesc* pDesc) override {
    CaptureCallGuard lock;
    GetLevelDescPayload p;
    p.Level = Level;
    this->record(p);
    return this->real()->GetLevelDesc(Level, pDesc);
  }

 protected:
  static constexpr bool IsBox = std::is_same<Record, BoxLockRecord>::value;

  // Only for a real texture that has no intercept yet; takes over the caller's reference.
  LevelTextureIntercept(const GUID& publicInterfaceId, Interface* real,
                        const ResourceOwner<typename Api::Device>& owner, uint32_t perLevel)
      : BaseTextureIntercept<Interface, Api>(publicInterfaceId, real, owner) {
    LevelDesc desc = {};
    if (SUCCEEDED(real->GetLevelDesc(0, &desc))) format_ = desc.Format;
    bitsPerPixel_ = Api::BitsPerPixel(format_);
    locks_.allocate(real->GetLevelCount(), perLevel);
  }

  // A level getter: its record `payload`, then the level's intercept, found or made
  // (HandOutFetched).
  template <class Level, class Payload, class Fetch>
  HRESULT handOutLevel(Level** out, Payload& payload, Fetch fetch) {
    return HandOutFetched(out, [&] { this->record(payload); }, fetch, [this](Level* level) {
      if constexpr (IsBox) return ResourceWraps<Api>::HandOutVolume(this->owner(), level);
      else return ResourceWraps<Api>::HandOutSurface(this->owner(), level);
    });
  }

  // A level lock: records `payload`, runs `realLock` and, for a writable lock that succeeded,
  // takes the caller's locked area into `record` (null for a level or face out of range: no
  // record is touched), measures the region and reports a format without texels under
  // `lockName` (ReportTexelsNotCaptured). The steps after the record run whether capture is on
  // or not.
  template <class Payload, class Locked, class Area, class RealLock>
  HRESULT lockLevel(Payload& payload, Record* record, UINT level, const Locked* locked, const Area* area,
                    DWORD flags, const char* lockName, RealLock realLock) {
    this->record(payload);
    HRESULT hr = realLock();
    if (!record) return hr;
    if constexpr (IsBox) {
      if (!TakeBoxLock(*record, hr, locked, flags)) return hr;
      measureVolumeLevel(*record, this->real(), level, area, format_, bitsPerPixel_);
    } else {
      if (!TakeRectLock(*record, hr, locked, flags)) return hr;
      measureLevel(*record, this->real(), level, area, format_, bitsPerPixel_);
    }
    ReportTexelsNotCaptured(*this, lockName, format_, bitsPerPixel_);
    return hr;
  }

  // A level unlock: records `payload`, appends the locked region to the texture stream (read
  // from the locked memory, so before the real unlock), then runs `realUnlock`.
  template <class Payload, class RealUnlock>
  HRESULT unlockLevel(Payload& payload, Record* record, RealUnlock realUnlock) {
    this->record(payload);
    if (record) {
      if constexpr (IsBox) CaptureBoxUnlock(*record);
      else CaptureRectUnlock(*record);
    }
    return realUnlock();
  }

  LevelLocks<Record> locks_;
  typename Api::Format format_ = {};
  uint32_t bitsPerPixel_ = 0;
};

template <class Api>
class TextureIntercept
    : public LevelTextureIntercept<typename Api::Texture, Api, LockRecord, typename Api::SurfaceDesc> {
  using Layer = LevelTextureIntercept<typename Api::Texture, Api, LockRecord, typename Api::SurfaceDesc>;
  using Surface = typename Api::Surface;

 public:
  TextureIntercept(const GUID& publicInterfaceId, typename Api::Texture* real,
                   const ResourceOwner<typename Api::Device>& owner)
      : Layer(publicInterfaceId, real, owner, 1) {}

  HRESULT STDMETHODCALLTYPE GetSurfaceLevel(UINT Level, Surface** ppSurfaceLevel) override {
    CaptureCallGuard lock;
    GetSurfaceLevelPayload p;
    p.Level = Level;
    return this->handOutLevel(ppSurfaceLevel, p,
                              [&](Surface** out) { return this->real()->GetSurfaceLevel(Level, out); });
  }
  HRESULT STDMETHODCALLTYPE LockRect(UINT Level, typename Api::LockedRect* pLockedRect, const RECT* pRect,
                                     DWORD Flags) override {
    CaptureCallGuard lock;
    TextureLockRectPayload p;
    p.Level = Level;
    p.Rect = RectOrNullRecord(pRect);
    p.Flags = Flags;
    return this->lockLevel(p, this->locks_.at(Level), Level, pLockedRect, pRect, Flags, Api::TextureLock,
                           [&] { return this->real()->LockRect(Level, pLockedRect, pRect, Flags); });
  }
  HRESULT STDMETHODCALLTYPE UnlockRect(UINT Level) override {
    CaptureCallGuard lock;
    TextureUnlockRectPayload p;
    p.Level = Level;
    return this->unlockLevel(p, this->locks_.at(Level), [&] { return this->real()->UnlockRect(Level); });
  }
  HRESULT STDMETHODCALLTYPE AddDirtyRect(const RECT* pDirtyRect) override {
    CaptureCallGuard lock;
    TextureAddDirtyRectPayload p;
    p.Rect = RectOrNullRecord(pDirtyRect);
    this->record(p);
    return this->real()->AddDirtyRect(pDirtyRect);
  }
};

// Six lock records per level: face f of level l at l x 6 + f.
template <class Api>
class CubeTextureIntercept
    : public LevelTextureIntercept<typename Api::CubeTexture, Api, LockRecord, typename Api::SurfaceDesc> {
  using Layer = LevelTextureIntercept<typename Api::CubeTexture, Api, LockRecord, typename Api::SurfaceDesc>;
  using Surface = typename Api::Surface;
  using Face = typename Api::CubeMapFace;
  static constexpr UINT Faces = 6;

 public:
  CubeTextureIntercept(const GUID& publicInterfaceId, typename Api::CubeTexture* real,
                       const ResourceOwner<typename Api::Device>& owner)
      : Layer(publicInterfaceId, real, owner, Faces) {}

  HRESULT STDMETHODCALLTYPE GetCubeMapSurface(Face FaceType, UINT Level, Surface** ppCubeMapSurface) override {
    CaptureCallGuard lock;
    GetCubeMapSurfacePayload p;
    p.FaceType = FaceType;
    p.Level = Level;
    return this->handOutLevel(ppCubeMapSurface, p,
                              [&](Surface** out) { return this->real()->GetCubeMapSurface(FaceType, Level, out); });
  }
  HRESULT STDMETHODCALLTYPE LockRect(Face FaceType, UINT Level, typename Api::LockedRect* pLockedRect,
                                     const RECT* pRect, DWORD Flags) override {
    CaptureCallGuard lock;
    CubeTextureLockRectPayload p;
    p.FaceType = FaceType;
    p.Level = Level;
    p.Rect = RectOrNullRecord(pRect);
    p.Flags = Flags;
    return this->lockLevel(p, lockOf(FaceType, Level), Level, pLockedRect, pRect, Flags, Api::CubeTextureLock,
                           [&] { return this->real()->LockRect(FaceType, Level, pLockedRect, pRect, Flags); });
  }
  HRESULT STDMETHODCALLTYPE UnlockRect(Face FaceType, UINT Level) override {
    CaptureCallGuard lock;
    CubeTextureUnlockRectPayload p;
    p.FaceType = FaceType;
    p.Level = Level;
    return this->unlockLevel(p, lockOf(FaceType, Level), [&] { return this->real()->UnlockRect(FaceType, Level); });
  }
  HRESULT STDMETHODCALLTYPE AddDirtyRect(Face FaceType, const RECT* pDirtyRect) override {
    CaptureCallGuard lock;
    CubeTextureAddDirtyRectPayload p;
    p.FaceType = FaceType;
    p.Rect = RectOrNullRecord(pDirtyRect);
    this->record(p);
    return this->real()->AddDirtyRect(FaceType, pDirtyRect);
  }

 private:
  // Null for a face or level out of range.
  LockRecord* lockOf(Face face, UINT level) { return this->locks_.at(level, static_cast<UINT>(face)); }
};

template <class Api>
class VolumeTextureIntercept
    : public LevelTextureIntercept<typename Api::VolumeTexture, Api, BoxLockRecord, typename Api::VolumeDesc> {
  using Layer = LevelTextureIntercept<typename Api::VolumeTexture, Api, BoxLockRecord, typename Api::VolumeDesc>;
  using Volume = typename Api::Volume;
  using Box = typename Api::Box;

 public:
  VolumeTextureIntercept(const GUID& publicInterfaceId, typename Api::VolumeTexture* real,
                         const ResourceOwner<typename Api::Device>& owner)
      : Layer(publicInterfaceId, real, owner, 1) {}

  HRESULT STDMETHODCALLTYPE GetVolumeLevel(UINT Level, Volume** ppVolumeLevel) override {
    CaptureCallGuard lock;
    GetVolumeLevelPayload p;
    p.Level = Level;
    return this->handOutLevel(ppVolumeLevel, p, [&](Volume** out) { return this->real()->GetVolumeLevel(Level, out); });
  }
  HRESULT STDMETHODCALLTYPE LockBox(UINT Level, typename Api::LockedBox* pLockedVolume, const Box* pBox,
                                    DWORD Flags) override {
    CaptureCallGuard lock;
    VolumeTextureLockBoxPayload p;
    p.Level = Level;
    p.Box = BoxOrNullRecord(pBox);
    p.Flags = Flags;
    return this->lockLevel(p, this->locks_.at(Level), Level, pLockedVolume, pBox, Flags, Api::VolumeTextureLock,
                           [&] { return this->real()->LockBox(Level, pLockedVolume, pBox, Flags); });
  }
  HRESULT STDMETHODCALLTYPE UnlockBox(UINT Level) override {
    CaptureCallGuard lock;
    VolumeTextureUnlockBoxPayload p;
    p.Level = Level;
    return this->unlockLevel(p, this->locks_.at(Level), [&] { return this->real()->UnlockBox(Level); });
  }
  HRESULT STDMETHODCALLTYPE AddDirtyBox(const Box* pDirtyBox) override {
    CaptureCallGuard lock;
    AddDirtyBoxPayload p;
    p.Box = BoxOrNullRecord(pDirtyBox);
    this->record(p);
    return this->real()->AddDirtyBox(pDirtyBox);
  }
};
