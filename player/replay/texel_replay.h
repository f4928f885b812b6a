// The texel side of texture-level, cube-face, surface and volume replay, for both APIs: a lock
// fills its LockRecord or BoxLockRecord straight from the real lock, and the unlock reads the
// recorded texels from the texture stream into the locked memory before the real unlock.
// Includes no Direct3D header.
#pragma once
#include <windows.h>
#include "lock_record.h"
#include "pixel_geometry.h"
#include "records/null_structures.h"
#include "replay_dispatch.h"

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

// After the real lock wrote its pitch and bits into the record: true when its unlock carries
// texels (a writable lock that succeeded), so the caller measures the region. A read-only or
// failed lock leaves the record empty: the recording wrote no texels for it.
template <class Record>
bool LockCarriesTexels(Record& record, HRESULT hr, uint32_t flags) {
  if (FAILED(hr) || (flags & LockReadOnlyFlag)) record.bits = nullptr;
  return record.bits != nullptr;
}

// Before the real unlock: moves the recorded texels into the locked memory (nothing for an
// empty record) and empties the record. False when the texture stream ended early.
inline bool UploadTexels(LockRecord& record, StreamFile* textureStream) {
  const bool complete = record.readRows(textureStream);
  record.bits = nullptr;
  return complete;
}
inline bool UploadTexels(BoxLockRecord& record, StreamFile* textureStream) {
  const bool complete = record.readBox(textureStream);
  record.bits = nullptr;
  return complete;
}

// The real unlock runs in either case, so that nothing stays locked; a cut texture stream
// still ends playback.
inline int32_t UnlockResult(bool uploaded, HRESULT unlockResult) { return uploaded ? unlockResult : E_FAIL; }
