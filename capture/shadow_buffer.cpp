#include "shadow_buffer.h"
#include <cstring>
#include <new>

namespace {
constexpr DWORD LockReadOnly = 0x10;  // D3DLOCK_READONLY of both APIs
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
  ranges_.push_back(LockRange{size, offsetToLock, real, true});
  return shadow_ + offsetToLock;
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
