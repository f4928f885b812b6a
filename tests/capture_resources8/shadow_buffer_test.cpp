// The shadow copy of a buffer and its pending locks: every range lies inside the shadow and the
// real buffer, nested ranges unwind newest first, and what the game does not own is never
// copied.
#include <gtest/gtest.h>
#include <cctype>
#include <cstring>
#include <vector>
#include "shadow_buffer.h"

namespace {

constexpr DWORD ReadOnly = 0x10;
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
  uint32_t length, bufferSize;
  HRESULT realResult;
  uint32_t offset, sizeToLock;
  DWORD flags;
  bool handsOutShadow;  // else the game keeps the runtime's pointer
  uint32_t captured;    // bytes the unlock copies and records
};

class ShadowRanges : public ::testing::TestWithParam<RangeCase> {};

}  // namespace

TEST_P(ShadowRanges, RangeStaysInsideShadowAndRealBuffer) {
  const RangeCase& c = GetParam();
  ShadowBuffer shadow(c.length, c.bufferSize);
  const uint32_t realSize = c.bufferSize ? c.bufferSize : c.length;  // what the runtime mapped
  RealMemory real(realSize);
  void* realPointer = real.at(c.offset < realSize ? c.offset : realSize);
  void* handed = shadow.beginLock(c.realResult, c.offset, c.sizeToLock, c.flags, realPointer);
  EXPECT_EQ(handed != realPointer, c.handsOutShadow);
  if (handed && !(c.flags & ReadOnly) && SUCCEEDED(c.realResult)) std::memset(handed, 0x3C, c.captured);
  UnlockedRange range = shadow.endLock(true);
  EXPECT_EQ(range.size, c.captured);
  if (c.captured) {
    ASSERT_NE(range.bytes, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(static_cast<const uint8_t*>(range.bytes),
                                   static_cast<const uint8_t*>(range.bytes) + range.size),
              std::vector<uint8_t>(range.size, 0x3C));
    EXPECT_EQ(std::memcmp(realPointer, range.bytes, range.size), 0) << "the real buffer got the range";
  }
  EXPECT_TRUE(real.guardsIntact());
  EXPECT_EQ(shadow.pendingLocks(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, ShadowRanges,
    ::testing::Values(
        RangeCase{"whole", 4096, 4096, S_OK, 0, 0, 0, true, 4096},
        RangeCase{"part", 4096, 4096, S_OK, 256, 64, 0, true, 64},
        RangeCase{"to the end", 4096, 4096, S_OK, 4000, 0, 0, true, 96},
        RangeCase{"read only", 4096, 4096, S_OK, 0, 0, ReadOnly, false, 0},
        RangeCase{"failed lock", 4096, 4096, InvalidCall, 0, 0, 0, false, 0},
        RangeCase{"past the end", 4096, 4096, S_OK, 4000, 200, 0, false, 96},
        RangeCase{"offset past the end", 4096, 4096, S_OK, 5000, 0, 0, false, 0},
        RangeCase{"shorter length than the buffer", 100, 256, S_OK, 0, 0, 0, true, 256},
        RangeCase{"longer length than the buffer", 512, 256, S_OK, 128, 0, 0, true, 128},
        RangeCase{"unknown buffer size", 300, 0, S_OK, 0, 0, 0, true, 300}),
    [](const ::testing::TestParamInfo<RangeCase>& info) {
      std::string name;
      for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(ShadowBuffer, NestedRangesUnwindNewestFirst) {
  ShadowBuffer shadow(1024, 1024);
  RealMemory real(1024);
  uint8_t* outer = static_cast<uint8_t*>(shadow.beginLock(S_OK, 0, 16, 0, real.at(0)));
  uint8_t* inner = static_cast<uint8_t*>(shadow.beginLock(S_OK, 512, 32, 0, real.at(512)));
  std::memset(outer, 1, 16);
  std::memset(inner, 2, 32);
  UnlockedRange first = shadow.endLock(true);
  EXPECT_EQ(first.size, 32u);
  EXPECT_EQ(real.at(512)[0], 2);
  EXPECT_EQ(real.at(0)[0], 0xA5) << "the outer range is copied at its own unlock";
  UnlockedRange second = shadow.endLock(true);
  EXPECT_EQ(second.size, 16u);
  EXPECT_EQ(real.at(0)[15], 1);
}

TEST(ShadowBuffer, UnlockWithoutPendingLockCopiesNothing) {
  ShadowBuffer shadow(64, 64);
  UnlockedRange range = shadow.endLock(true);
  EXPECT_EQ(range.size, 0u);
  EXPECT_EQ(range.bytes, nullptr);
}

TEST(ShadowBuffer, KeepsEarlierWritesAndStartsZeroed) {
  ShadowBuffer shadow(64, 64);
  RealMemory real(64);
  uint8_t* data = static_cast<uint8_t*>(shadow.beginLock(S_OK, 0, 8, 0, real.at(0)));
  std::memset(data, 7, 8);
  shadow.endLock(true);
  // A later discarding lock of a larger range hands back the earlier bytes and zeros, never heap
  // garbage (without D3DLOCK_DISCARD it hands back what the real buffer holds).
  data = static_cast<uint8_t*>(shadow.beginLock(S_OK, 0, 16, 0x2000, real.at(0)));
  std::vector<uint8_t> expected(16, 0);
  std::memset(expected.data(), 7, 8);
  EXPECT_EQ(std::vector<uint8_t>(data, data + 16), expected);
  shadow.endLock(true);
}

TEST(ShadowBuffer, WithoutAShadowTheGameWritesTheRealMemoryAndItIsStillCaptured) {
  // No shadow of this size can be allocated in a 32-bit process.
  ShadowBuffer shadow(0xFFFFFF00u, 0xFFFFFF00u);
  std::vector<uint8_t> real(256, 0);
  void* handed = shadow.beginLock(S_OK, 0, 256, 0, real.data());
  EXPECT_EQ(handed, real.data());
  std::memset(real.data(), 9, 256);
  UnlockedRange range = shadow.endLock(true);
  ASSERT_EQ(range.size, 256u);
  ASSERT_NE(range.bytes, nullptr);
  EXPECT_EQ(std::memcmp(range.bytes, real.data(), 256), 0);
}

// A writable lock shows the game what the buffer holds (ProcessVertices output, data it wrote
// elsewhere), and the unlock puts back and records exactly what the buffer then holds.
TEST(ShadowBuffer, AWritableLockShowsTheBuffersContents) {
  ShadowBuffer shadow(64, 64);
  RealMemory real(64);
  for (uint32_t i = 0; i < 64; ++i) real.at(0)[i] = static_cast<uint8_t>(i + 1);
  uint8_t* data = static_cast<uint8_t*>(shadow.beginLock(S_OK, 16, 16, 0, real.at(16)));
  ASSERT_NE(data, real.at(16));
  std::vector<uint8_t> expected(real.at(16), real.at(32));
  EXPECT_EQ(std::vector<uint8_t>(data, data + 16), expected);
  data[3] = 0xEE;  // a partial overwrite
  expected[3] = 0xEE;
  UnlockedRange range = shadow.endLock(true);
  ASSERT_EQ(range.size, 16u);
  const uint8_t* bytes = static_cast<const uint8_t*>(range.bytes);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 16), expected);
  EXPECT_EQ(std::vector<uint8_t>(real.at(16), real.at(32)), expected);
  EXPECT_TRUE(real.guardsIntact());
}

// A nested lock reads back only what no pending lock covers: the game's unfinished writes stay.
TEST(ShadowBuffer, ANestedLockKeepsThePendingWrites) {
  ShadowBuffer shadow(64, 64);
  RealMemory real(64);
  std::memset(real.at(0), 0x11, 64);
  uint8_t* outer = static_cast<uint8_t*>(shadow.beginLock(S_OK, 8, 16, 0, real.at(8)));
  std::memset(outer, 0x22, 16);  // not yet in the real buffer
  uint8_t* inner = static_cast<uint8_t*>(shadow.beginLock(S_OK, 0, 48, 0, real.at(0)));
  std::vector<uint8_t> expected(48, 0x11);
  std::memset(expected.data() + 8, 0x22, 16);
  EXPECT_EQ(std::vector<uint8_t>(inner, inner + 48), expected);
  shadow.endLock(true);
  shadow.endLock(true);
  EXPECT_EQ(std::vector<uint8_t>(real.at(0), real.at(48)), expected);
}

// After D3DLOCK_DISCARD the old contents are undefined: the shadow's bytes are handed out and
// become the buffer's, so the recording stays the same from run to run.
TEST(ShadowBuffer, ADiscardingLockReadsNothingBack) {
  ShadowBuffer shadow(32, 32);
  RealMemory real(32);
  uint8_t* data = static_cast<uint8_t*>(shadow.beginLock(S_OK, 0, 0, 0x2000, real.at(0)));
  EXPECT_EQ(std::vector<uint8_t>(data, data + 32), std::vector<uint8_t>(32, 0));
  UnlockedRange range = shadow.endLock(true);
  ASSERT_EQ(range.size, 32u);
  EXPECT_EQ(std::vector<uint8_t>(real.at(0), real.at(32)), std::vector<uint8_t>(32, 0));
}
