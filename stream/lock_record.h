// What a texture-level, surface or volume lock remembers until its unlock, and the texel movers
// that carry the locked region between the locked memory and the texture stream.
//
// Transfer order (the texture-stream content of one unlock): rows from the top, each row
// rowBytes bytes with no pitch padding, no header and no count; boxes slice after slice from the
// front. Each side steps by the pitch of its own lock, so capture and replay may differ in pitch.
#pragma once
#include <cstddef>
#include <cstdint>
#include "stream_file.h"

// The first two fields have the layout of D3DLOCKED_RECT, so the real LockRect writes into them.
struct LockRecord {
  int32_t pitch;
  uint8_t* bits;  // null: the unlock moves nothing (read-only or failed lock)
  uint32_t rowBytes;
  uint32_t rows;

  // Appends rows x rowBytes bytes to the texture stream with WriteStream (count in
  // LastWriteCount). Advances bits; nothing when bits is null.
  void writeRows(StreamFile* textureStream);
  // Reads rows x rowBytes bytes from the texture stream into the locked rows with ReadStream
  // (count in LastReadCount), never touching the pitch padding. Advances bits. Stops at the
  // first short read and returns false then; true when every row came (or bits is null).
  bool readRows(StreamFile* textureStream);
};

// The first three fields have the layout of D3DLOCKED_BOX.
struct BoxLockRecord {
  int32_t rowPitch;
  int32_t slicePitch;
  uint8_t* bits;
  uint32_t rowBytes;
  uint32_t rows;  // per slice
  uint32_t slices;

  void writeBox(StreamFile* textureStream);  // as writeRows, slice after slice
  bool readBox(StreamFile* textureStream);   // as readRows, slice after slice
};

static_assert(offsetof(LockRecord, pitch) == 0 && offsetof(LockRecord, bits) == sizeof(int32_t),
              "LockRecord must begin like D3DLOCKED_RECT");
static_assert(offsetof(BoxLockRecord, slicePitch) == sizeof(int32_t) &&
                  offsetof(BoxLockRecord, bits) == 2 * sizeof(int32_t),
              "BoxLockRecord must begin like D3DLOCKED_BOX");
