#include "shadow_buffer.h"
#include <cstring>
#include <new>

namespace {
constexpr DWORD LockReadOnly = 0x10;   // D3DLOCK_READONLY of both APIs
constexpr DWORD LockDiscard = 0x2000;  // D3DLOCK_DISCARD: the old contents are undefined
}  // namespace

ShadowBuffer::ShadowBuffer(uint32_t length, uint32_t bufferSize)
    : shadow_(nullptr), capacity_(0), bufferSize_(bufferSize ? bufferSize : length) {
  const uint32_t wanted = length > bufferSize_ ? length : bufferSize_;
  if (wanted) shadow_ = new (std::nothrow) uint8_t[wanted]();
  capacity_ = shadow_ ? wanted : 0;
}

ShadowBuffer::~ShadowBuffer() {
  delete[] shadow_;
  delete[] directCopy_;
}

void* ShadowBuffer::beginLock(HRESULT realResult, uint32_t offsetToLock, uint32_t sizeToLock, uint32_t flags,
                              void* realPointer) {
  if (FAILED(realResult) || !realPointer || (flags & LockReadOnly)) {
    ranges_.push_back(LockRange{0, 0, nullptr, false});
    return realPointer;
  }
  // What surely lies inside the real buffer from the offset on.
  const uint32_t rest = offsetToLock <= bufferSize_ ? bufferSize_ - offsetToLock : 0;
  const uint32_t size = sizeToLock == 0 ? rest : sizeToLock;
  const bool fits = offsetToLock <= bufferSize_ && size <= rest && bufferSize_ <= capacity_;
  uint8_t* real = static_cast<uint8_t*>(realPointer);
  if (!fits) {
    ranges_.push_back(LockRange{size < rest ? size : rest, offsetToLock, real, false});
    return realPointer;
  }
  // The game reads what the buffer holds (ProcessVertices output, its own earlier data), so the
  // range starts as the real contents. After a discard they are undefined: the shadow's bytes,
  // which the unlock puts into the real buffer, keep the recording deterministic.
  if (!(flags & LockDiscard)) readBack(offsetToLock, size, real);
  ranges_.push_back(LockRange{size, offsetToLock, real, true});
  return shadow_ + offsetToLock;
}

// Copies the real bytes of [offset, offset + size) into the shadow, except where a lock still
// pending in the shadow covers them: those hold what the game has written and not yet unlocked.
void ShadowBuffer::readBack(uint32_t offset, uint32_t size, const uint8_t* real) {
  uint32_t at = offset;
  const uint32_t end = offset + size;
  while (at < end) {
    // The pending range that covers `at`, or else the nearest one that starts after it.
    uint32_t next = end;
    bool covered = false;
    for (const LockRange& pending : ranges_) {
      if (!pending.inShadow || pending.size == 0) continue;
      const uint32_t pendingEnd = pending.offset + pending.size;
      if (pending.offset <= at && at < pendingEnd) {
        covered = true;
        next = pendingEnd < end ? pendingEnd : end;
        break;
      }
      if (pending.offset > at && pending.offset < next) next = pending.offset;
    }
    if (!covered) std::memcpy(shadow_ + at, real + (at - offset), next - at);
    at = next;
  }
}

UnlockedRange ShadowBuffer::endLock(bool capturing) {
  if (ranges_.empty()) return UnlockedRange{0, nullptr};
  const LockRange range = ranges_.back();
  ranges_.pop_back();
  if (range.size == 0) return UnlockedRange{0, nullptr};
  if (range.inShadow) {
    std::memcpy(range.realPointer, shadow_ + range.offset, range.size);
    return UnlockedRange{range.size, shadow_ + range.offset};
  }
  // The game wrote the real memory itself; copy it out while it is still locked.
  if (!capturing) return UnlockedRange{range.size, nullptr};
  if (directCopySize_ < range.size) {
    delete[] directCopy_;
    directCopy_ = new (std::nothrow) uint8_t[range.size];
    directCopySize_ = directCopy_ ? range.size : 0;
  }
  if (!directCopy_) return UnlockedRange{range.size, nullptr};
  std::memcpy(directCopy_, range.realPointer, range.size);
  return UnlockedRange{range.size, directCopy_};
}
