/*
 * Manages the shared scratch block and the stream reads that land in it. extend hands out room
 * behind the kept bytes and readIntoScratchAt fills it, so a growing kept stacks several blocks.
 * Growth can move the block, which leaves earlier pointers dangling.
 */
#include "scratch_buffer.h"

#include <cstdlib>
#include <cstring>
#include "typed_io.h"

ScratchBuffer Scratch;

ScratchBuffer::~ScratchBuffer() { std::free(buffer_); }

void ScratchBuffer::drop() {
  std::free(buffer_);
  buffer_ = nullptr;
  capacity_ = 0;
}

uint8_t* ScratchBuffer::extend(uint32_t kept, uint32_t n) {
  if (n == 0) return nullptr;
  if (kept > capacity_) kept = capacity_;  // nothing lies beyond the capacity to keep
  if (n <= capacity_ - kept) return buffer_ + kept;
  if (n > UINT32_MAX - kSpare - kept) {  // kept + n + 256 would wrap
    drop();
    return nullptr;
  }
  // A first request for 100 bytes allocates 356; extend(300, 50) then fits in the 56 left and
  // moves nothing.
  const uint32_t size = kept + n + kSpare;
  if (kept == 0) drop();  // nothing to keep: give the old block back before asking for more
  uint8_t* grown = static_cast<uint8_t*>(std::malloc(size));
  if (!grown) {
    drop();
    return nullptr;
  }
  if (kept) std::memcpy(grown, buffer_, kept);
  std::free(buffer_);
  buffer_ = grown;
  capacity_ = size;
  return buffer_ + kept;
}

int32_t readIntoScratchAt(StreamFile* stream, uint32_t kept, uint32_t n, const void** out) {
  *out = nullptr;
  if (n == 0) return 0;
  uint8_t* p = Scratch.extend(kept, n);
  if (!p) return ScratchUnavailable;
  if (!stream) return E_FAIL;
  ReadBytes(stream, p, n);
  // After a short read *out stays null, though the buffer may hold part of the data.
  if (LastReadCount != n) return E_FAIL;
  *out = p;
  return 0;
}
