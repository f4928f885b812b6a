// The lock records of a texture intercept: `perLevel` records for each level (six faces of a
// cube texture, one otherwise), each empty until a writable lock succeeds. A level or index out
// of range has no record, so calls on it touch none; so has every level when the table could
// not be allocated.
#pragma once
#include <cstdint>
#include <memory>
#include <new>

template <class Record>
class LevelLocks {
 public:
  void allocate(uint32_t levels, uint32_t perLevel = 1) {
    records_.reset(new (std::nothrow) Record[(levels ? levels : 1) * perLevel]());
    levels_ = records_ ? levels : 0;
    perLevel_ = perLevel;
  }

  Record* at(uint32_t level, uint32_t index = 0) {
    return level < levels_ && index < perLevel_ ? &records_[level * perLevel_ + index] : nullptr;
  }

 private:
  std::unique_ptr<Record[]> records_;
  uint32_t levels_ = 0;
  uint32_t perLevel_ = 1;
};
