// The pending locks of a vertex or index buffer. The game writes and reads the real locked
// memory, exactly as without capture (it may draw from the buffer while it is locked, and it
// reads back what the buffer holds); each unlock copies the locked range, as the buffer then
// holds it, for the buffer stream.
#pragma once
#include <cstdint>
#include <deque>
#include <windows.h>

// One pending lock.
struct LockRange {
  uint32_t size;         // bytes that go to the stream; 0 for none
  uint8_t* realPointer;  // what the real Lock handed out
};

// The bytes of a range at its unlock, valid until the next unlock of the buffer.
struct UnlockedRange {
  uint32_t size;
  const void* bytes;  // null with a nonzero size when no copy could be made (write zeros)
};

class BufferLockRanges {
 public:
  // bufferSize: the Size of the real buffer's description, or the Length of the creating call
  // when the description gave none.
  explicit BufferLockRanges(uint32_t bufferSize) : bufferSize_(bufferSize) {}
  ~BufferLockRanges();
  BufferLockRanges(const BufferLockRanges&) = delete;
  BufferLockRanges& operator=(const BufferLockRanges&) = delete;

  // After the real Lock: pushes the pending range. A read-only or failed lock pushes an empty
  // one; a writable lock's range is what of it lies inside the real buffer (SizeToLock 0: up to
  // the end), so that the unlock never reads past the memory the runtime mapped.
  void beginLock(HRESULT realResult, uint32_t offsetToLock, uint32_t sizeToLock, uint32_t flags, void* realPointer);

  // Before the real Unlock: pops the newest range (an empty one when none is pending) and, when
  // `capturing`, copies its bytes out of the still locked memory.
  UnlockedRange endLock(bool capturing);

  uint32_t bufferSize() const { return bufferSize_; }
  size_t pendingLocks() const { return ranges_.size(); }

 private:
  uint32_t bufferSize_;
  std::deque<LockRange> ranges_;  // newest at the back
  uint8_t* copy_ = nullptr;       // the captured bytes of the last unlock
  uint32_t copySize_ = 0;
};
