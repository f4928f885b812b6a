/*
 * Maps handles to 32-bit values through a fixed array of slots. A free slot holds the index of the
 * next free one, a used slot holds the caller's value, and only the used_ bitmap tells the two
 * apart. Allocation takes the head of the free list and freeing appends at the tail, so the
 * handles given out depend only on the order of calls.
 */
#include "handle_table.h"

#include <cstdint>
#include <cstdlib>

namespace {
// Shifts of 32 or more are undefined in C++; such a table would map everything to 0.
uint32_t shiftLeft(uint32_t v, uint32_t s) { return s < 32 ? v << s : 0; }
uint32_t shiftRight(uint32_t v, uint32_t s) { return s < 32 ? v >> s : 0; }
}  // namespace

HandleTable::HandleTable(uint32_t count, uint32_t base) : base_(base), shift_(0), mask_(0) {
  init(count);
}

HandleTable::HandleTable(uint32_t count, uint32_t shift, uint32_t mask)
    : base_(0), shift_(shift), mask_(mask) {
  init(count);
}

void HandleTable::init(uint32_t count) {
  if (count == 0) count = 65536;
  count_ = 0;
  slots_ = nullptr;
  used_ = nullptr;
  freeHead_ = freeTail_ = EndOfList;
  // Rounds up to whole 32-bit words; the 64-bit sum keeps a count near the 32-bit limit from
  // wrapping.
  const uint64_t words = (static_cast<uint64_t>(count) + 31) / 32;
  if (static_cast<uint64_t>(count) * sizeof(uint32_t) > SIZE_MAX) return;
  slots_ = static_cast<uint32_t*>(std::malloc(static_cast<size_t>(count) * sizeof(uint32_t)));
  used_ = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(words), sizeof(uint32_t)));
  if (!slots_ || !used_) {
    std::free(slots_);
    std::free(used_);
    slots_ = used_ = nullptr;
    return;
  }
  count_ = count;
  for (uint32_t i = 0; i + 1 < count; ++i) slots_[i] = i + 1;
  slots_[count - 1] = EndOfList;
  freeHead_ = 0;
  freeTail_ = count - 1;
}

HandleTable::~HandleTable() {
  std::free(slots_);
  std::free(used_);
}

// With shift 1 and mask 1, index 5 becomes 5 << 1 | 1 = 11; decode turns 11 back into 5 and calls
// 10 foreign, since its mask bit is clear.
uint32_t HandleTable::encode(uint32_t index) const { return shiftLeft(index + base_, shift_) | mask_; }

HandleTable::Decoded HandleTable::decode(uint32_t handle, uint32_t* index) const {
  const uint32_t shifted = shiftRight(handle, shift_);
  if (shifted < base_ || (handle & mask_) != mask_) return Decoded::Foreign;
  *index = shifted - base_;
  // The range check comes first because inUse would otherwise read past the bitmap.
  if (*index >= count_ || !inUse(*index)) return Decoded::Invalid;
  return Decoded::InUse;
}

uint32_t HandleTable::allocHandle(uint32_t value) {
  if (freeHead_ == EndOfList) return exhaustedHandle();
  const uint32_t index = freeHead_;
  // The link must be read before the value overwrites it in the same slot.
  freeHead_ = slots_[index];
  used_[index >> 5] |= 1u << (index & 31);
  slots_[index] = value;
  if (freeHead_ == EndOfList) freeTail_ = EndOfList;
  return encode(index);
}

uint32_t HandleTable::lookupHandle(uint32_t handle) const {
  uint32_t index = 0;
  switch (decode(handle, &index)) {
    case Decoded::Foreign: return handle;
    case Decoded::Invalid: return 0;
    case Decoded::InUse: break;
  }
  return slots_[index];
}

uint32_t HandleTable::findHandle(uint32_t value) const {
  for (uint32_t word = 0; word < (count_ + 31) / 32; ++word) {
    if (!used_[word]) continue;
    for (uint32_t bit = 0; bit < 32; ++bit) {
      const uint32_t index = word * 32 + bit;
      // The last bitmap word can cover indices past the end, hence the count_ test.
      if (index < count_ && inUse(index) && slots_[index] == value) return encode(index);
    }
  }
  return EndOfList;
}

uint32_t HandleTable::freeHandle(uint32_t handle) {
  uint32_t index = 0;
  switch (decode(handle, &index)) {
    case Decoded::Foreign: return handle;
    case Decoded::Invalid: return 0;
    case Decoded::InUse: break;
  }
  const uint32_t value = slots_[index];
  used_[index >> 5] &= ~(1u << (index & 31));
  // The slot becomes the new tail, so its old value must give way to the end mark.
  slots_[index] = EndOfList;
  if (freeHead_ == EndOfList) {
    freeHead_ = freeTail_ = index;
  } else {
    slots_[freeTail_] = index;
    freeTail_ = index;
  }
  return value;
}
