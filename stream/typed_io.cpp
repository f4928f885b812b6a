/*
 * Moves fixed-width values and runs of bytes between memory and a StreamFile through ReadStream
 * and WriteStream, which get LastReadCount or LastWriteCount as the place for their count. The
 * scalar readers share one template that turns a short read into zero. A caller that must tell a
 * stored zero from the end of the stream therefore looks at LastReadCount before the next typed
 * read replaces it.
 */
#include "typed_io.h"

#include <cstring>

namespace {

// Reads one value of its own width; a short read yields 0, never a partial value.
template <class T>
T ReadValue(StreamFile* stream) {
  T value;
  ReadStream(stream, &value, sizeof(T), &LastReadCount);
  if (LastReadCount != sizeof(T)) return T(0);
  return value;
}

}  // namespace

uint8_t ReadU8(StreamFile* stream) { return ReadValue<uint8_t>(stream); }
uint16_t ReadU16(StreamFile* stream) { return ReadValue<uint16_t>(stream); }
uint32_t ReadU32(StreamFile* stream) { return ReadValue<uint32_t>(stream); }
float ReadFloat(StreamFile* stream) { return ReadValue<float>(stream); }

void ReadBytes(StreamFile* stream, void* dst, uint32_t n) {
  if (n == 0) return;
  ReadStream(stream, dst, n, &LastReadCount);
}

bool DiscardBytes(StreamFile* stream, uint64_t n) {
  uint8_t chunk[4096];
  while (n > 0) {
    if (!stream) return false;
    // The last piece may be smaller than the chunk: n = 5000 reads 4096 bytes and then 904.
    const uint32_t count = n < sizeof chunk ? static_cast<uint32_t>(n) : static_cast<uint32_t>(sizeof chunk);
    ReadStream(stream, chunk, count, &LastReadCount);
    if (LastReadCount != count) return false;
    n -= count;
  }
  return true;
}

// x86 is little-endian, so a value's low bytes in memory order are its stream bytes.
void WriteU8(StreamFile* stream, uint32_t value) {
  // Only the low byte goes out: 0x1234 is written as 0x34.
  uint8_t byte = static_cast<uint8_t>(value);
  WriteStream(stream, &byte, 1, &LastWriteCount);
}

void WriteU16(StreamFile* stream, uint32_t value) {
  uint16_t half = static_cast<uint16_t>(value);
  WriteStream(stream, &half, 2, &LastWriteCount);
}

void WriteU32(StreamFile* stream, uint32_t value) { WriteStream(stream, &value, 4, &LastWriteCount); }

void WriteBytes(StreamFile* stream, const void* src, uint32_t n) {
  // Returning here leaves LastWriteCount at the count of the previous write.
  if (n == 0) return;
  WriteStream(stream, src, n, &LastWriteCount);
}
