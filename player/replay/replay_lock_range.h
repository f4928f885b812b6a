// The buffer locks of one vertex or index buffer replay object that are still waiting for
// their unlock, newest last. Includes no Direct3D header.
#pragma once
#include <cstdint>
#include <vector>

// One pending lock: the bytes of the real buffer that its unlock may fill.
struct ReplayLockRange {
  uint32_t size = 0;        // 0 for a read-only lock: its unlock carries nothing
  uint8_t* bits = nullptr;  // what the real Lock handed out

  // True when [offset, offset + count) lies inside the range.
  bool holds(uint32_t offset, uint32_t count) const {
    return bits && offset <= size && count <= size - offset;
  }
};

class ReplayLockStack {
 public:
  void push(const ReplayLockRange& range) { ranges_.push_back(range); }
  // Takes the newest range; false when none is pending.
  bool pop(ReplayLockRange* range) {
    if (ranges_.empty()) return false;
    *range = ranges_.back();
    ranges_.pop_back();
    return true;
  }
  size_t pending() const { return ranges_.size(); }

 private:
  std::vector<ReplayLockRange> ranges_;
};
