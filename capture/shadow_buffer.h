// The private copy of a vertex or index buffer that the game writes into, with the locks that
// are still pending on it. A writable lock fills its range from the real buffer (except after a
// discard) and hands out the shadow; each unlock copies the range from the shadow into the real
// buffer, and the same bytes go to the stream.
#pragma once
#include <cstdint>
#include <deque>
#include <windows.h>

// One pending lock.
struct LockRange {
  uint32_t size;         // bytes that go to the real buffer and the stream; 0 for none
  uint32_t offset;       // where the range begins in the buffer (and the shadow)
  uint8_t* realPointer;  // what the real Lock handed out
  bool inShadow;         // false: the game got the real pointer (no shadow could hold the range)
};

// The bytes of a range at its unlock, valid until the next lock or unlock of the buffer.
struct UnlockedRange {
  uint32_t size;
  const void* bytes;  // null with a nonzero size when no copy could be made (write zeros)
};

class ShadowBuffer {
 public:
  // length: the Length of the creating call; bufferSize: the Size of the real buffer's
  // description (0 when unknown). The shadow covers both and starts zeroed, so that a range the
  // game does not fully rewrite never carries stale heap bytes into the buffer or the stream.
  ShadowBuffer(uint32_t length, uint32_t bufferSize);
  ~ShadowBuffer();
  ShadowBuffer(const ShadowBuffer&) = delete;
  ShadowBuffer& operator=(const ShadowBuffer&) = delete;

  // After the real Lock: pushes the pending range and returns the address that the game gets.
  // A writable lock that succeeded gets the shadow at OffsetToLock, holding what the real buffer
  // holds there (what the shadow held, for D3DLOCK_DISCARD); a read-only or failed lock
  // pushes an empty range and the game keeps what the runtime stored. A range that could lie
  // outside the shadow or the real buffer is never handed out in the shadow: the game then
  // writes the real memory, and only the part inside the real buffer is captured.
  void* beginLock(HRESULT realResult, uint32_t offsetToLock, uint32_t sizeToLock, uint32_t flags,
                  void* realPointer);

  // Before the real Unlock: pops the newest range (an empty one when none is pending) and
  // copies it from the shadow into the real buffer. `capturing` asks for the bytes to record.
  UnlockedRange endLock(bool capturing);

  uint32_t bufferSize() const { return bufferSize_; }
  size_t pendingLocks() const { return ranges_.size(); }

 private:
  void readBack(uint32_t offset, uint32_t size, const uint8_t* real);

  uint8_t* shadow_;     // null when it could not be allocated: every lock then goes direct
  uint32_t capacity_;
  uint32_t bufferSize_;
  std::deque<LockRange> ranges_;  // newest at the back
  uint8_t* directCopy_ = nullptr; // the captured bytes of a direct range
  uint32_t directCopySize_ = 0;
};
