// The one process-wide growable buffer for variable-size payloads. The record readers keep the
// blocks of the payload just read in it, so what ReadPayload hands out stays valid until the
// next payload is read or a handler asks for room of its own.
#pragma once
#include <cstdint>
#include <windows.h>
#include "stream_file.h"

class ScratchBuffer {
 public:
  ScratchBuffer() = default;
  ~ScratchBuffer();
  ScratchBuffer(const ScratchBuffer&) = delete;
  ScratchBuffer& operator=(const ScratchBuffer&) = delete;

  // At least n bytes; null for n = 0 or when the allocation fails. A request beyond the
  // capacity allocates n + 256 bytes and does not keep the old contents.
  void* getBuffer(uint32_t n) { return extend(0, n); }
  // n bytes behind the first `kept` bytes, which keep their contents while the buffer grows to
  // kept + n + 256 (it may move: data() is its start). Null for n = 0, and when no memory
  // came, in which case the whole buffer is gone (capacity 0).
  uint8_t* extend(uint32_t kept, uint32_t n);
  uint8_t* data() const { return buffer_; }
  uint32_t capacity() const { return capacity_; }

 private:
  static constexpr uint32_t kSpare = 256;
  void drop();
  uint32_t capacity_ = 0;
  uint8_t* buffer_ = nullptr;
};

extern ScratchBuffer Scratch;
inline void* getBuffer(uint32_t n) { return Scratch.getBuffer(n); }

// What a handler returns when the scratch buffer could not be had: it ends the command loop.
constexpr int32_t ScratchUnavailable = E_OUTOFMEMORY;

// false only when n > 0 and no memory came; *out is set in every case (null for n = 0).
inline bool getBufferChecked(uint32_t n, void** out) {
  *out = getBuffer(n);
  return n == 0 || *out != nullptr;
}

// Reads n bytes of a stream into the scratch buffer at offset `kept`, keeping the bytes before
// it. 0 with *out at the bytes (null for n = 0), ScratchUnavailable when the buffer could not
// grow, E_FAIL without a stream or when fewer than n bytes came.
int32_t readIntoScratchAt(StreamFile* stream, uint32_t kept, uint32_t n, const void** out);
inline int32_t readIntoScratch(StreamFile* stream, uint32_t n, const void** out) {
  return readIntoScratchAt(stream, 0, n, out);
}
