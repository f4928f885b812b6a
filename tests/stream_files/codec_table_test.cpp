// The codec table's rows, the lookup by header key, and decoders that stay inside their buffers.
#include <windows.h>
#include <cstring>
#include <gtest/gtest.h>
#include <lzo/lzo1.h>
#include <lzo/lzo1a.h>
#include <lzo/lzo1b.h>
#include <lzo/lzo1c.h>
#include <lzo/lzo1f.h>
#include <lzo/lzo1x.h>
#include <lzo/lzo1y.h>
#include <lzo/lzo1z.h>
#include <lzo/lzo2a.h>
#include "compressed_stream.h"
#include "rbq_test_files.h"

namespace {

// One expected table row. The family is a C string, but only its two characters are compared, so
// families with a one-character name are padded with a space.
struct ExpectedRow {
  const char* family;
  uint16_t level;
  uint32_t workBytes;
  CodecFn compress;
  CodecFn decompress;
};

// The order matters beyond the comparison below: other tests address rows by index, such as 29 for
// "1X" level 1 and 1 to 4 for the bounded decoders. A missing initializer would leave a null
// family here, and the first test would read through it.
const ExpectedRow kRows[CodecTableRows] = {
    {"0 ", 0, 0, CopyCodec, CopyCodec},
    {"1 ", 0, 32768, lzo1_compress, Lzo1DecompressBounded},
    {"1 ", 99, 262144, lzo1_99_compress, Lzo1DecompressBounded},
    {"1A", 0, 32768, lzo1a_compress, Lzo1aDecompressBounded},
    {"1A", 99, 262144, lzo1a_99_compress, Lzo1aDecompressBounded},
    {"1B", 1, 65536, lzo1b_1_compress, lzo1b_decompress_safe},
    {"1B", 2, 65536, lzo1b_2_compress, lzo1b_decompress_safe},
    {"1B", 3, 65536, lzo1b_3_compress, lzo1b_decompress_safe},
    {"1B", 4, 65536, lzo1b_4_compress, lzo1b_decompress_safe},
    {"1B", 5, 65536, lzo1b_5_compress, lzo1b_decompress_safe},
    {"1B", 6, 65536, lzo1b_6_compress, lzo1b_decompress_safe},
    {"1B", 7, 65536, lzo1b_7_compress, lzo1b_decompress_safe},
    {"1B", 8, 65536, lzo1b_8_compress, lzo1b_decompress_safe},
    {"1B", 9, 65536, lzo1b_9_compress, lzo1b_decompress_safe},
    {"1B", 99, 262144, lzo1b_99_compress, lzo1b_decompress_safe},
    {"1B", 999, 786432, lzo1b_999_compress, lzo1b_decompress_safe},
    {"1C", 1, 65536, lzo1c_1_compress, lzo1c_decompress_safe},
    {"1C", 2, 65536, lzo1c_2_compress, lzo1c_decompress_safe},
    {"1C", 3, 65536, lzo1c_3_compress, lzo1c_decompress_safe},
    {"1C", 4, 65536, lzo1c_4_compress, lzo1c_decompress_safe},
    {"1C", 5, 65536, lzo1c_5_compress, lzo1c_decompress_safe},
    {"1C", 6, 65536, lzo1c_6_compress, lzo1c_decompress_safe},
    {"1C", 7, 65536, lzo1c_7_compress, lzo1c_decompress_safe},
    {"1C", 8, 65536, lzo1c_8_compress, lzo1c_decompress_safe},
    {"1C", 9, 65536, lzo1c_9_compress, lzo1c_decompress_safe},
    {"1C", 99, 262144, lzo1c_99_compress, lzo1c_decompress_safe},
    {"1C", 999, 163840, lzo1c_999_compress, lzo1c_decompress_safe},
    {"1F", 1, 65536, lzo1f_1_compress, lzo1f_decompress_safe},
    {"1F", 999, 163840, lzo1f_999_compress, lzo1f_decompress_safe},
    {"1X", 1, 65536, lzo1x_1_compress, lzo1x_decompress_safe},
    {"1X", 11, 8192, lzo1x_1_11_compress, lzo1x_decompress_safe},
    {"1X", 12, 16384, lzo1x_1_12_compress, lzo1x_decompress_safe},
    {"1X", 15, 131072, lzo1x_1_15_compress, lzo1x_decompress_safe},
    {"1X", 999, 458752, lzo1x_999_compress, lzo1x_decompress_safe},
    {"1Y", 1, 65536, lzo1y_1_compress, lzo1y_decompress_safe},
    {"1Y", 999, 458752, lzo1y_999_compress, lzo1y_decompress_safe},
    {"1Z", 999, 458752, lzo1z_999_compress, lzo1z_decompress_safe},
    {"2A", 999, 262144, lzo2a_999_compress, lzo2a_decompress_safe},
};

TEST(CodecTable, HoldsTheRowsInOrderAndEndsWithAZeroRow) {
  for (int i = 0; i < CodecTableRows; ++i) {
    const CodecEntry& row = CodecTable[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(row.family[0], kRows[i].family[0]);
    EXPECT_EQ(row.family[1], kRows[i].family[1]);
    EXPECT_EQ(row.level, kRows[i].level);
    EXPECT_EQ(row.compressWorkBytes, kRows[i].workBytes);
    EXPECT_EQ(row.compress, kRows[i].compress);
    // No decoder asks for work memory, which is why the tests below pass nullptr as the last
    // argument of decompress.
    EXPECT_EQ(row.decompressWorkBytes, 0u);
    EXPECT_EQ(row.decompress, kRows[i].decompress);
  }
  // This reads one entry behind the last real row, so the table has to hold CodecTableRows + 1
  // entries.
  const CodecEntry& end = CodecTable[CodecTableRows];
  EXPECT_EQ(end.family[0], 0);
  EXPECT_EQ(end.family[1], 0);
  EXPECT_EQ(end.level, 0);
  EXPECT_EQ(end.compressWorkBytes, 0u);
  EXPECT_EQ(end.compress, nullptr);
  EXPECT_EQ(end.decompress, nullptr);
}

// The first family character is the low byte of the key: '1' is 0x31 and 'X' is 0x58, giving
// 0x5831. Level and family have to match together, so "1X" level 2 finds nothing although "1X" has
// other levels. Hits are compared by address, so the lookup has to return the table's own entry.
TEST(CodecTable, FindCodecTakesTheHeaderBytesAsOneLittleEndianKey) {
  struct Case {
    uint16_t family, level;
    int row;  // -1: no row
  } cases[] = {
      {0x5831, 1, 29},   // "1X" level 1, the writer's codec
      {0x2030, 0, 0},    // "0 "
      {CodecFamilyKey('1', 'Y'), 1, 34},
      {CodecFamilyKey('1', 'F'), 1, 27},
      {CodecFamilyKey('1', ' '), 99, 2},
      {CodecFamilyKey('1', 'B'), 7, 11},
      {CodecFamilyKey('2', 'A'), 999, 37},
      {CodecFamilyKey('1', 'X'), 2, -1},
      {CodecFamilyKey('X', '1'), 1, -1},  // bytes swapped
      {0, 0, -1},                         // the end row is never a match
      {CodecFamilyKey('1', 'Z'), 1, -1},
  };
  EXPECT_TRUE(InitCodecs());
  for (const Case& c : cases) {
    const CodecEntry* found = FindCodec(c.family, c.level);
    if (c.row < 0)
      EXPECT_EQ(found, nullptr) << std::hex << c.family << " " << std::dec << c.level;
    else
      EXPECT_EQ(found, &CodecTable[c.row]) << std::hex << c.family << " " << std::dec << c.level;
  }
}

// The family is chosen by its first character alone. For '1' the worst case is n + n/16 + 64 + 3,
// so 32768 gives 32768 + 2048 + 67 = 34883. For '0' and '2' it is n + n/8 + 128 + 3.
TEST(CodecTable, WriterPackedSizesAreTheWorstCaseOfItsFamily) {
  EXPECT_EQ(MaxPackedSizeFor('1', 32768), 34883u);
  EXPECT_EQ(MaxPackedSizeFor('1', 65536), 69699u);
  EXPECT_EQ(MaxPackedSizeFor('2', 65536), 65536u + 8192 + 128 + 3);
  EXPECT_EQ(MaxPackedSizeFor('0', 32768), 32768u + 4096 + 128 + 3);
}

TEST(CopyCodec, CopiesWithinCapacityAndRefusesMore) {
  Bytes in = RandomBytes(100, 1), out(200, 0xEE);
  // The length goes in as the room in the output and comes back as the bytes copied.
  lzo_uint length = 100;
  EXPECT_EQ(CopyCodec(in.data(), 100, out.data(), &length, nullptr), LZO_E_OK);
  EXPECT_EQ(length, 100u);
  EXPECT_TRUE(std::equal(in.begin(), in.end(), out.begin()));
  EXPECT_EQ(out[100], 0xEE);

  Bytes untouched(200, 0xEE);
  // One byte too little room must refuse the whole copy: the output is compared in full, so even a
  // partial copy of 99 bytes would fail.
  length = 99;
  EXPECT_NE(CopyCodec(in.data(), 100, untouched.data(), &length, nullptr), LZO_E_OK);
  EXPECT_EQ(untouched, Bytes(200, 0xEE));
}

// Memory between two inaccessible pages, so that any access before or beyond a buffer placed
// at either end of it faults at once.
class GuardedBuffer {
 public:
  explicit GuardedBuffer(size_t capacity) {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    size_t page = info.dwPageSize;
    // Rounds up to whole pages, as protection works per page: with 4096-byte pages 32768 stays as
    // it is and 32769 becomes 36864. Two more pages are allocated for the guards.
    usable_ = (capacity + page - 1) / page * page;
    uint8_t* base = static_cast<uint8_t*>(VirtualAlloc(nullptr, usable_ + 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old;
    VirtualProtect(base, page, PAGE_NOACCESS, &old);
    VirtualProtect(base + page + usable_, page, PAGE_NOACCESS, &old);
    base_ = base;
    start_ = base + page;
  }
  ~GuardedBuffer() { VirtualFree(base_, 0, MEM_RELEASE); }
  // A buffer of n bytes that ends right at the guard page behind it.
  uint8_t* tail(size_t n) const { return start_ + usable_ - n; }
  // A buffer that starts right behind the guard page in front (n a multiple of the page).
  uint8_t* head() const { return start_; }

 private:
  // The address VirtualAlloc returned. VirtualFree with MEM_RELEASE takes only this one, not
  // start_, which lies one page further on.
  uint8_t* base_;
  uint8_t* start_;
  size_t usable_;
};

// A linear congruential step modulo 2^32, so the same seed repeats the same damage. The low 8
// bits, the least random ones, are dropped: state 0 becomes 12345 and returns 48.
uint32_t Scramble(uint32_t& state) {
  state = state * 1103515245u + 12345u;
  return state >> 8;
}

// Packs one good block with each codec, then decodes 60 variants of it, 15 of each kind of damage.
// The main check is that no access hits a guard page; the results are checked only where they are
// certain.
TEST(Decompressors, StayInsideTheirBuffersOnDamagedAndTooLargeInput) {
  const uint32_t blockSize = 32768;
  GuardedBuffer input(2 * blockSize), output(blockSize);
  Bytes data = MixedData(blockSize, 11);
  Bytes noise = RandomBytes(blockSize, 12);
  for (int row = 0; row < CodecTableRows; ++row) {
    SCOPED_TRACE(row);
    const CodecEntry* codec = &CodecTable[row];
    Bytes work(codec->compressWorkBytes + 16);
    Bytes packed(2 * blockSize);
    lzo_uint packedLength = lzo_uint(packed.size());
    ASSERT_EQ(codec->compress(data.data(), blockSize, packed.data(), &packedLength, work.data()), 0);
    packed.resize(packedLength);
    // Seeding by row keeps a row's damage independent of how many numbers the rows before it drew.
    uint32_t state = 1000u + row;
    for (int variant = 0; variant < 60; ++variant) {
      Bytes damaged = packed;
      lzo_uint capacity = blockSize;
      switch (variant % 4) {
        case 0:  // cut short
          // The remainder is below the old size, so at least one byte is lost and the input may
          // become empty.
          damaged.resize(Scramble(state) % damaged.size());
          break;
        case 1:  // a few bytes changed
          for (int k = 0; k < 1 + variant % 5; ++k) damaged[Scramble(state) % damaged.size()] = uint8_t(Scramble(state));
          break;
        case 2:  // good data that needs more room than it is given
          // Gives 1 to 32767 bytes of room for a block that decodes to 32768, so success is
          // impossible.
          capacity = 1 + Scramble(state) % (blockSize - 1);
          break;
        default:  // noise
          damaged.assign(noise.begin(), noise.begin() + 1 + Scramble(state) % (noise.size() - 1));
          break;
      }
      // The input ends at the rear guard page, so reading even one byte too many faults. An empty
      // input points at the guard page itself.
      uint8_t* in = input.tail(damaged.size());
      if (!damaged.empty()) memcpy(in, damaged.data(), damaged.size());
      lzo_uint decoded = capacity;
      // Full-size output starts at a guard page, so a match reaching back before it faults.
      uint8_t* out = capacity == blockSize ? output.head() : output.tail(capacity);
      int result = codec->decompress(in, lzo_uint(damaged.size()), out, &decoded, nullptr);
      // Damaged input may still decode, for instance when a changed byte gets its old value again,
      // so success is allowed as long as the length fits.
      if (result == LZO_E_OK) {
        EXPECT_LE(decoded, capacity);
      }
      if (variant % 4 == 2) {
        EXPECT_NE(result, LZO_E_OK) << "capacity " << capacity;
      }
    }
  }
}

TEST(Decompressors, BoundedLzo1DecodersAgreeWithLzoOnGoodData) {
  ASSERT_TRUE(InitCodecs());
  std::vector<Bytes> inputs = {Bytes(), Bytes(1, 'a'), Bytes(5000, 0), MixedData(65536, 21), RandomBytes(65536, 22),
                               MixedData(777, 23)};
  Bytes longRuns = RandomBytes(40000, 24);  // literal runs long enough for the 256 << n codes
  longRuns.insert(longRuns.end(), 20000, 7);
  inputs.push_back(longRuns);
  for (int row = 1; row <= 4; ++row) {
    const CodecEntry* codec = &CodecTable[row];
    // Rows 1 and 2 are LZO1, rows 3 and 4 LZO1A; within a pair the level changes the compressor
    // but not the format.
    CodecFn lzoDecoder = row <= 2 ? lzo1_decompress : lzo1a_decompress;
    Bytes work(codec->compressWorkBytes);
    for (const Bytes& in : inputs) {
      // Random input grows when packed, and even an empty input needs some room.
      Bytes packed(in.size() * 2 + 1024);
      lzo_uint packedLength = lzo_uint(packed.size());
      ASSERT_EQ(codec->compress(in.data(), lzo_uint(in.size()), packed.data(), &packedLength, work.data()), 0);
      // The extra byte keeps the buffer from being empty for empty input; the bounded decoder is
      // still told only the exact size.
      Bytes ours(in.size() + 1, 0), theirs(in.size() + 70000, 0);
      lzo_uint oursLength = lzo_uint(in.size()), theirsLength = lzo_uint(theirs.size());
      ASSERT_EQ(codec->decompress(packed.data(), packedLength, ours.data(), &oursLength, nullptr), 0)
          << "row " << row << " size " << in.size();
      ASSERT_EQ(lzoDecoder(packed.data(), packedLength, theirs.data(), &theirsLength, nullptr), 0);
      ASSERT_EQ(oursLength, in.size());
      ASSERT_EQ(theirsLength, in.size());
      EXPECT_TRUE(std::equal(in.begin(), in.end(), ours.begin())) << "row " << row;
      // One byte less room than the block needs is refused.
      if (!in.empty()) {
        // Empty input is left out because 0 - 1 would wrap to a huge capacity; the one-byte input
        // is tried with capacity 0. This comes after the comparison, since a refused decode may
        // already have written to the buffer.
        lzo_uint tooSmall = lzo_uint(in.size() - 1);
        EXPECT_EQ(codec->decompress(packed.data(), packedLength, ours.data(), &tooSmall, nullptr), LZO_E_OUTPUT_OVERRUN);
      }
    }
  }
}

}  // namespace
