// Emulated Direct3D 8 handles (vertex shaders, pixel shaders, state blocks). Capture and replay
// build identical tables and allocate and free in the same order, so the handles a game got
// during capture are the handles the player rebuilds; the allocation order is stored format.
#pragma once
#include <cstdint>

class HandleTable {
 public:
  static constexpr uint32_t EndOfList = 0xFFFFFFFFu;

  // A count of 0 means 65536. Handles are ((index + base) << shift) | mask.
  HandleTable(uint32_t count, uint32_t base);                  // shift 0, mask 0
  HandleTable(uint32_t count, uint32_t shift, uint32_t mask);  // base 0
  ~HandleTable();
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  // Takes the oldest free slot (first in, first out) for value and returns its handle.
  // A full table stores nothing and returns exhaustedHandle(): the handle of the slot one past
  // the end, which lookupHandle and freeHandle treat as not in use (they give 0 and change
  // nothing). Capture and replay fill their tables in the same order, so both produce this
  // same value for the same call.
  uint32_t allocHandle(uint32_t value);
  // The stored value; a foreign value (not of this table's form) comes back unchanged; 0 for a
  // handle of this table that is out of range or not in use.
  uint32_t lookupHandle(uint32_t handle) const;
  // The reverse of lookupHandle: the handle of the first slot in use that holds value, or
  // EndOfList when none does. Walks the table: for getters, not for every call.
  uint32_t findHandle(uint32_t value) const;
  // As lookupHandle; a handle in use is freed and its slot queued last for reuse.
  uint32_t freeHandle(uint32_t handle);

  bool full() const { return freeHead_ == EndOfList; }
  uint32_t exhaustedHandle() const { return encode(count_); }
  uint32_t count() const { return count_; }
  uint32_t freeHead() const { return freeHead_; }
  uint32_t freeTail() const { return freeTail_; }

 private:
  enum class Decoded { Foreign, Invalid, InUse };
  void init(uint32_t count);
  uint32_t encode(uint32_t index) const;
  Decoded decode(uint32_t handle, uint32_t* index) const;
  bool inUse(uint32_t index) const { return (used_[index >> 5] >> (index & 31)) & 1u; }

  // Fields in the order of the stored design; count_ is 0 when the arrays could not be had,
  // which makes the table permanently full.
  uint32_t count_;
  uint32_t* slots_;
  uint32_t freeHead_;
  uint32_t freeTail_;
  uint32_t base_;
  uint32_t shift_;
  uint32_t mask_;
  uint32_t* used_;
};

// The two tables of a Direct3D 8 device, the same on both sides.
inline constexpr uint32_t StateBlockHandleCount = 65536, StateBlockHandleBase = 1;
inline constexpr uint32_t ShaderHandleCount = 65536, ShaderHandleShift = 1, ShaderHandleMask = 1;
