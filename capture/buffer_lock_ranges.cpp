/*
 * Keeps the pending locks of one buffer as a stack: each beginLock pushes an entry, even an empty
 * one, and endLock takes the newest. Captured bytes go into a single copy that later unlocks
 * overwrite.
 */
#include "buffer_lock_ranges.h"
#include <cstring>
#include <new>

namespace {
constexpr DWORD LockReadOnly = 0x10;  // D3DLOCK_READONLY of both APIs
}  // namespace

BufferLockRanges::~BufferLockRanges() { delete[] copy_; }

void BufferLockRanges::beginLock(HRESULT realResult, uint32_t offsetToLock, uint32_t sizeToLock, uint32_t flags,
                                 void* realPointer) {
  if (FAILED(realResult) || !realPointer || (flags & LockReadOnly)) {
    ranges_.push_back(LockRange{0, nullptr});
    return;
  }
  // What surely lies inside the real buffer from the offset on.
  const uint32_t rest = offsetToLock <= bufferSize_ ? bufferSize_ - offsetToLock : 0;
  // In a 100-byte buffer locked at offset 60, rest is 40: a size of 0 or 64 becomes 40, while 16
  // stays 16.
  const uint32_t size = sizeToLock == 0 || sizeToLock > rest ? rest : sizeToLock;
  ranges_.push_back(LockRange{size, static_cast<uint8_t*>(realPointer)});
}

UnlockedRange BufferLockRanges::endLock(bool capturing) {
  if (ranges_.empty()) return UnlockedRange{0, nullptr};
  const LockRange range = ranges_.back();
  ranges_.pop_back();
  if (range.size == 0) return UnlockedRange{0, nullptr};
  if (!capturing) return UnlockedRange{range.size, nullptr};
  // The copy only grows. After a failed allocation copySize_ is 0, so the next captured range
  // tries again.
  if (copySize_ < range.size) {
    delete[] copy_;
    copy_ = new (std::nothrow) uint8_t[range.size];
    copySize_ = copy_ ? range.size : 0;
  }
  if (!copy_) return UnlockedRange{range.size, nullptr};
  std::memcpy(copy_, range.realPointer, range.size);
  return UnlockedRange{range.size, copy_};
}
