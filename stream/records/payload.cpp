/*
 * Writes the zero tails of padded blocks and gathers a payload's blocks in one scratch buffer,
 * re-pointing the earlier fields when that buffer moves.
 */
#include "payload.h"
#include "../scratch_buffer.h"

namespace {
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
  // v is still 0 here, so a short read leaves no partial value.
  if (LastReadCount != 8) { ok_ = false; return; }
  std::memcpy(&v, raw, 8);
}

void PayloadReader::block(StreamFile* s, const void*& p, uint32_t n) {
  p = nullptr;
  // An empty block leaves p null without failing and takes no slot.
  if (!ok_ || n == 0) return;
  if (n > MaxBlockBytes || blocksUsed_ >= MaxBlocks) { ok_ = false; return; }
  // After a 68-byte block, the next starts at 80.
  const uint32_t at = (usedBytes_ + 15) & ~15u;  // each block starts 16-byte aligned
  const uint8_t* start = Scratch.data();
  const void* got = nullptr;
  if (readIntoScratchAt(s, at, n, &got) != 0) {
    // The earlier blocks may be gone with the buffer; the payload failed, so it points nowhere.
    for (int i = 0; i < blocksUsed_; ++i) *blockFields_[i] = nullptr;
    ok_ = false;
    return;
  }
  if (Scratch.data() != start)
    for (int i = 0; i < blocksUsed_; ++i) *blockFields_[i] = Scratch.data() + blockOffsets_[i];
  // Keeps the address of the field itself, so the payload must not move during its visit.
  blockFields_[blocksUsed_] = &p;
  blockOffsets_[blocksUsed_] = at;
  ++blocksUsed_;
  usedBytes_ = at + n;
  p = got;
}
