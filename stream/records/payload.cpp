#include "payload.h"
#include <cstdlib>

namespace {
// Reusable homes for the blocks of the payload being read; a payload has at most MaxBlocks.
struct BlockHome {
  uint8_t* data = nullptr;
  uint32_t capacity = 0;
  ~BlockHome() { std::free(data); }
  uint8_t* reserve(uint32_t n) {
    if (n > capacity) {
      std::free(data);
      data = static_cast<uint8_t*>(std::malloc(n));
      capacity = data ? n : 0;
    }
    return data;
  }
};
BlockHome homes[PayloadReader::MaxBlocks];
}  // namespace

const void* PayloadReader::block(StreamFile* s, uint32_t n, bool) {
  if (!ok_ || n == 0) return nullptr;
  if (n > MaxBlockBytes || blocksUsed_ >= MaxBlocks) { ok_ = false; return nullptr; }
  uint8_t* p = homes[blocksUsed_++].reserve(n);
  if (!p) { ok_ = false; return nullptr; }
  ReadBytes(s, p, n);
  if (LastReadCount != n) { ok_ = false; return nullptr; }
  return p;
}
