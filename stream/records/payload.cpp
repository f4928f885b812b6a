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
  void release() {
    std::free(data);
    data = nullptr;
    capacity = 0;
  }
};
BlockHome homes[PayloadReader::MaxBlocks];

// Above this a home that held a failed read is given back rather than kept for later records.
constexpr uint32_t KeptHomeBytes = 16u << 20;

const uint8_t zeroBlock[4096] = {};
}  // namespace

void PayloadWriter::writeZeros(StreamFile* s, uint32_t n) {
  while (n) {
    uint32_t part = n < sizeof(zeroBlock) ? n : static_cast<uint32_t>(sizeof(zeroBlock));
    WriteBytes(s, zeroBlock, part);
    n -= part;
  }
}

void PayloadReader::u64(uint64_t& v) {
  v = 0;
  if (!ok_) return;
  uint8_t raw[8];
  ReadBytes(streams_[0], raw, 8);
  if (LastReadCount != 8) { ok_ = false; return; }
  std::memcpy(&v, raw, 8);
}

const void* PayloadReader::block(StreamFile* s, uint32_t n, bool) {
  if (!ok_ || n == 0) return nullptr;
  if (n > MaxBlockBytes || blocksUsed_ >= MaxBlocks) { ok_ = false; return nullptr; }
  BlockHome& home = homes[blocksUsed_++];
  uint8_t* p = home.reserve(n);
  if (!p) { ok_ = false; return nullptr; }
  ReadBytes(s, p, n);
  if (LastReadCount != n) {
    if (home.capacity > KeptHomeBytes) home.release();
    ok_ = false;
    return nullptr;
  }
  return p;
}
