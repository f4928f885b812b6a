// The texel side of texture-level, cube-face, surface and volume replay, for both APIs: a lock
// fills its LockRecord or BoxLockRecord straight from the real lock, and the unlock reads the
// recorded texels from the texture stream into the locked memory before the real unlock.
// Includes no Direct3D header.
#pragma once
#include <windows.h>
#include "lock_record.h"
#include "replay_dispatch.h"

constexpr uint32_t LockReadOnlyFlag = 0x10;  // D3DLOCK_READONLY of both APIs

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
inline int32_t UnlockResult(bool uploaded, HRESULT unlockResult) { return uploaded ? unlockResult : ReplayFailure; }
