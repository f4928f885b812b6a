// The texel side of texture-level, cube-face, surface and volume replay, for both APIs: a lock
// fills its LockRecord or BoxLockRecord from the real lock, and the unlock reads the recorded
// texels from the texture stream into the locked memory before the real unlock. A lock that the
// replay cannot make moves its unlock's texels out of the texture stream unused, so that every
// later unlock reads its own. Includes no Direct3D header.
#pragma once
#include <windows.h>
#include <memory>
#include <new>
#include "lock_record.h"
#include "pixel_geometry.h"
#include "records/null_structures.h"
#include "replay_dispatch.h"
#include "typed_io.h"

constexpr uint32_t LockReadOnlyFlag = 0x10;  // D3DLOCK_READONLY of both APIs

// A recorded rectangle, or null where the game passed none.
inline const RECT* RecordedRect(const void* rect) { return static_cast<const RECT*>(RecordedRectOrNull(rect)); }

// The unlock writes the measured rows into what the real lock handed out, and the runtime may
// hand out a rectangle or box that reaches past its level, surface or volume: a recorded region
// must therefore lie inside the object (RectInside, BoxInside) before it is locked.
// The same against the description that the runtime gives of the object or level (Desc is the
// API's D3DSURFACE_DESC or D3DVOLUME_DESC); false when it gives none for a region. `format` is
// the one the unlock measures with.
template <class Desc, class Surface>
bool SurfaceHoldsRect(Surface* surface, const RECT* rect, uint32_t format) {
  Desc desc = {};
  return !rect || (SUCCEEDED(surface->GetDesc(&desc)) && RectInside(rect, desc.Width, desc.Height, format));
}
template <class Desc, class Texture>
bool LevelHoldsRect(Texture* texture, UINT level, const RECT* rect, uint32_t format) {
  Desc desc = {};
  return !rect ||
         (SUCCEEDED(texture->GetLevelDesc(level, &desc)) && RectInside(rect, desc.Width, desc.Height, format));
}
template <class Desc, class Volume, class Box>
bool VolumeHoldsBox(Volume* volume, const Box* box, uint32_t format) {
  Desc desc = {};
  return !box ||
         (SUCCEEDED(volume->GetDesc(&desc)) && BoxInside(box, desc.Width, desc.Height, desc.Depth, format));
}
template <class Desc, class Texture, class Box>
bool VolumeLevelHoldsBox(Texture* texture, UINT level, const Box* box, uint32_t format) {
  Desc desc = {};
  return !box || (SUCCEEDED(texture->GetLevelDesc(level, &desc)) &&
                  BoxInside(box, desc.Width, desc.Height, desc.Depth, format));
}

// What a replayed lock of one level, face, surface or volume keeps until its unlock. A writable
// lock that succeeded holds its measured region in the memory that the real lock handed out. A
// writable lock that the replay could not make (the runtime refused it, or its region does not
// lie inside the object) holds nothing locked but the size of the texels that the recording's
// unlock carries: the capture's lock succeeded wherever the game went on to unlock.
template <class Record>
struct TexelLock {
  Record region = {};    // bits null unless a writable lock succeeded
  bool refused = false;  // a writable lock that the replay could not make
  uint64_t refusedBytes = 0;

  bool pending() const { return region.bits != nullptr || refused; }
};

inline uint64_t RegionBytes(const LockRecord& r) { return uint64_t{r.rowBytes} * r.rows; }
inline uint64_t RegionBytes(const BoxLockRecord& r) { return uint64_t{r.rowBytes} * r.rows * r.slices; }

// A recorded lock. `inside`: the recorded region lies inside the object, which alone lets the
// real lock run (the unlock writes the measured rows into what it hands out); realLock(Record&)
// runs the real lock into a record; measure(Record&) measures the recorded region, which gives
// no texels for a region outside the object, as at capture. A lock that fails keeps a pending
// one as it was, as the capture library's records do. Its result ends nothing (Replayed).
template <class Record, class RealLock, class Measure>
int32_t ReplayTexelLock(TexelLock<Record>& lock, bool inside, uint32_t flags, RealLock realLock, Measure measure) {
  const bool writable = !(flags & LockReadOnlyFlag);
  Record taken = {};
  if (inside && SUCCEEDED(realLock(taken))) {
    lock = TexelLock<Record>();
    if (writable && taken.bits) {
      lock.region = taken;
      measure(lock.region);
    }
    return 0;
  }
  if (lock.pending() || !writable) return 0;
  Record region = {};
  measure(region);
  lock.refused = true;
  lock.refusedBytes = RegionBytes(region);
  return 0;
}

// A lock of a level or face that the object does not have: the runtime refuses it as it did at
// capture, where no record was kept and the unlock carried no texels.
template <class Record, class RealLock>
int32_t ReplayUnrecordedLock(RealLock realLock) {
  Record taken = {};
  return Replayed(realLock(taken));
}

inline bool ReadRegion(LockRecord& region, StreamFile* textureStream) { return region.readRows(textureStream); }
inline bool ReadRegion(BoxLockRecord& region, StreamFile* textureStream) { return region.readBox(textureStream); }

// A recorded unlock: the pending lock's texels go into its locked memory, or out of the texture
// stream unused where the lock was refused, before realUnlock(); the lock is empty afterwards.
// The real unlock runs in every case, as the game's did; a texture stream that ends early ends
// playback. `lock` is null for a level or face that the object does not have.
template <class Record, class RealUnlock>
int32_t ReplayTexelUnlock(TexelLock<Record>* lock, StreamFile* textureStream, RealUnlock realUnlock) {
  bool complete = true;
  if (lock) {
    complete =
        lock->refused ? DiscardBytes(textureStream, lock->refusedBytes) : ReadRegion(lock->region, textureStream);
    *lock = TexelLock<Record>();
  }
  const HRESULT hr = realUnlock();
  return complete ? Replayed(hr) : E_FAIL;
}

// The locks of a texture's levels, `perLevel` in each (the six faces of a cube texture), all
// empty at first. at() gives null for a level or index that the texture does not have; made()
// is false when the locks could not be had, and then no lock may run at all.
template <class Record>
class LevelTexelLocks {
 public:
  LevelTexelLocks(uint32_t levels, uint32_t perLevel)
      : locks_(new (std::nothrow) TexelLock<Record>[(levels ? levels : 1) * perLevel]()),
        levels_(levels),
        perLevel_(perLevel) {}

  TexelLock<Record>* at(uint32_t level, uint32_t index = 0) {
    return locks_ && level < levels_ && index < perLevel_ ? &locks_[level * perLevel_ + index] : nullptr;
  }
  bool made() const { return locks_ != nullptr; }

 private:
  std::unique_ptr<TexelLock<Record>[]> locks_;
  uint32_t levels_;
  uint32_t perLevel_;
};
