// The pending locks of a buffer: the game keeps the runtime's pointer, every captured range lies
// inside the real buffer, nested ranges unwind newest first, and what is captured is what the
// locked memory holds at the unlock.
#include <gtest/gtest.h>
#include <cctype>
#include <cstring>
#include <vector>
#include "buffer_lock_ranges.h"

namespace {

constexpr DWORD ReadOnly = 0x10;
constexpr DWORD Discard = 0x2000;
constexpr HRESULT InvalidCall = static_cast<HRESULT>(0x8876086Cu);

// Real locked memory with guard bytes on both sides, so that a copy past the range shows.
class RealMemory {
 public:
  explicit RealMemory(uint32_t size) : bytes_(size + 2 * Guard, 0xA5), size_(size) {}
  uint8_t* at(uint32_t offset) { return bytes_.data() + Guard + offset; }
  bool guardsIntact() const {
    for (uint32_t i = 0; i < Guard; ++i)
      if (bytes_[i] != 0xA5 || bytes_[Guard + size_ + i] != 0xA5) return false;
    return true;
  }

 private:
  static constexpr uint32_t Guard = 64;
  std::vector<uint8_t> bytes_;
  uint32_t size_;
};

struct RangeCase {
  const char* name;
  uint32_t bufferSize;
  HRESULT realResult;
  uint32_t offset, sizeToLock;
  DWORD flags;
  uint32_t captured;  // bytes the unlock records
};

class LockRanges : public ::testing::TestWithParam<RangeCase> {};

}  // namespace

TEST_P(LockRanges, CapturedRangeIsWhatTheGameWroteInsideTheRealBuffer) {
  const RangeCase& c = GetParam();
  BufferLockRanges locks(c.bufferSize);
  RealMemory real(c.bufferSize);
  uint8_t* realPointer = real.at(c.offset < c.bufferSize ? c.offset : c.bufferSize);
  locks.beginLock(c.realResult, c.offset, c.sizeToLock, c.flags, realPointer);
  std::memset(realPointer, 0x3C, c.captured);  // the game writes the real memory
  UnlockedRange range = locks.endLock(true);
  EXPECT_EQ(range.size, c.captured);
  if (c.captured) {
    ASSERT_NE(range.bytes, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(static_cast<const uint8_t*>(range.bytes),
                                   static_cast<const uint8_t*>(range.bytes) + range.size),
              std::vector<uint8_t>(range.size, 0x3C));
  }
  EXPECT_TRUE(real.guardsIntact());
  EXPECT_EQ(locks.pendingLocks(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LockRanges,
    ::testing::Values(RangeCase{"whole", 4096, S_OK, 0, 0, 0, 4096},
                      RangeCase{"part", 4096, S_OK, 256, 64, 0, 64},
                      RangeCase{"to the end", 4096, S_OK, 4000, 0, 0, 96},
                      RangeCase{"discarding", 4096, S_OK, 0, 128, Discard, 128},
                      RangeCase{"read only", 4096, S_OK, 0, 0, ReadOnly, 0},
                      RangeCase{"failed lock", 4096, InvalidCall, 0, 0, 0, 0},
                      RangeCase{"past the end", 4096, S_OK, 4000, 200, 0, 96},
                      RangeCase{"offset past the end", 4096, S_OK, 5000, 0, 0, 0}),
    [](const ::testing::TestParamInfo<RangeCase>& info) {
      std::string name;
      for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(BufferLockRanges, NestedRangesUnwindNewestFirst) {
  BufferLockRanges locks(1024);
  RealMemory real(1024);
  locks.beginLock(S_OK, 0, 16, 0, real.at(0));
  locks.beginLock(S_OK, 512, 32, 0, real.at(512));
  std::memset(real.at(0), 1, 16);
  std::memset(real.at(512), 2, 32);
  UnlockedRange first = locks.endLock(true);
  ASSERT_EQ(first.size, 32u);
  EXPECT_EQ(static_cast<const uint8_t*>(first.bytes)[0], 2);
  UnlockedRange second = locks.endLock(true);
  ASSERT_EQ(second.size, 16u);
  EXPECT_EQ(static_cast<const uint8_t*>(second.bytes)[15], 1);
}

TEST(BufferLockRanges, UnlockWithoutPendingLockCopiesNothing) {
  BufferLockRanges locks(64);
  UnlockedRange range = locks.endLock(true);
  EXPECT_EQ(range.size, 0u);
  EXPECT_EQ(range.bytes, nullptr);
}

// What the buffer already held (ProcessVertices output, earlier data) and a partial overwrite:
// the unlock records the range exactly as the buffer then holds it.
TEST(BufferLockRanges, APartialOverwriteRecordsWhatTheBufferHolds) {
  BufferLockRanges locks(64);
  RealMemory real(64);
  for (uint32_t i = 0; i < 64; ++i) real.at(0)[i] = static_cast<uint8_t>(i + 1);
  locks.beginLock(S_OK, 16, 16, 0, real.at(16));
  real.at(16)[3] = 0xEE;
  std::vector<uint8_t> expected(real.at(16), real.at(32));
  UnlockedRange range = locks.endLock(true);
  ASSERT_EQ(range.size, 16u);
  const uint8_t* bytes = static_cast<const uint8_t*>(range.bytes);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 16), expected);
}

TEST(BufferLockRanges, WithCaptureOffNothingIsCopied) {
  BufferLockRanges locks(64);
  RealMemory real(64);
  locks.beginLock(S_OK, 0, 0, 0, real.at(0));
  UnlockedRange range = locks.endLock(false);
  EXPECT_EQ(range.size, 64u);
  EXPECT_EQ(range.bytes, nullptr);
}
