// Bits per pixel, lock measuring and the texel movers on plain memory with real stream files.
#include <gtest/gtest.h>

#include <cstring>
#include "formats.h"
#include "pixel_geometry.h"
#include "temp_stream.h"
#include "typed_io.h"

namespace {

// Checks the pixel arithmetic and the texel movers without a device, using byte vectors as locked
// memory and temporary files as streams. Tables first pin the bits per pixel of each format, then
// feed those bits to measureRegion, which yields the row, byte and slice counts the movers loop
// over. The mover tests fill lock records by hand, write them out and read into memory with other
// pitches. Writers are closed before the file is read back, and a record serves one pass because
// moving advances its pointer.
struct BitsCase {
  uint32_t format;
  // Zero means that the API's table does not know the format.
  uint32_t bits8, bits9;
};

// Rows run from formats both APIs know, through those only Direct3D 9 knows, to codes neither
// knows. FmtW11V11U10 is the one entry known to Direct3D 8 alone.
const BitsCase kBitsCases[] = {
    {FmtA8R8G8B8, 32, 32}, {FmtX8R8G8B8, 32, 32}, {FmtA2B10G10R10, 32, 32}, {FmtG16R16, 32, 32},
    {FmtX8L8V8U8, 32, 32}, {FmtQ8W8V8U8, 32, 32}, {FmtV16U16, 32, 32}, {FmtW11V11U10, 32, 0},
    {FmtA2W10V10U10, 32, 32}, {FmtD32, 32, 32}, {FmtD24S8, 32, 32}, {FmtD24X8, 32, 32}, {FmtD24X4S4, 32, 32},
    {FmtR8G8B8, 24, 24},
    {FmtR5G6B5, 16, 16}, {FmtX1R5G5B5, 16, 16}, {FmtA1R5G5B5, 16, 16}, {FmtA4R4G4B4, 16, 16},
    {FmtA8R3G3B2, 16, 16}, {FmtX4R4G4B4, 16, 16}, {FmtA8P8, 16, 16}, {FmtA8L8, 16, 16}, {FmtV8U8, 16, 16},
    {FmtL6V5U5, 16, 16}, {FmtD16Lockable, 16, 16}, {FmtD15S1, 16, 16}, {FmtD16, 16, 16},
    {FmtR3G3B2, 8, 8}, {FmtA8, 8, 8}, {FmtP8, 8, 8}, {FmtL8, 8, 8}, {FmtA4L4, 8, 8},
    {FmtDXT2, 8, 8}, {FmtDXT3, 8, 8}, {FmtDXT4, 8, 8}, {FmtDXT5, 8, 8}, {FmtYUY2, 8, 8}, {FmtUYVY, 8, 8},
    {FmtDXT1, 4, 4},
    {FmtA32B32G32R32F, 0, 128},
    {FmtA16B16G16R16, 0, 64}, {FmtQ16W16V16U16, 0, 64}, {FmtA16B16G16R16F, 0, 64}, {FmtG32R32F, 0, 64},
    {FmtA8B8G8R8, 0, 32}, {FmtX8B8G8R8, 0, 32}, {FmtA2R10G10B10, 0, 32}, {FmtD32FLockable, 0, 32},
    {FmtD24FS8, 0, 32}, {FmtIndex32, 0, 32}, {FmtG16R16F, 0, 32}, {FmtR32F, 0, 32},
    {FmtL16, 0, 16}, {FmtIndex16, 0, 16}, {FmtR16F, 0, 16}, {FmtCxV8U8, 0, 16}, {FmtR8G8_B8G8, 0, 16},
    {FmtG8R8_G8B8, 0, 16},
    {0, 0, 0}, {1, 0, 0}, {100, 0, 0}, {FourCC('M', 'E', 'T', '1'), 0, 0}, {0xFFFFFFFFu, 0, 0},
};

TEST(PixelGeometry, BitsPerPixelOfEveryFormatInBothApis) {
  for (const BitsCase& c : kBitsCases) {
    EXPECT_EQ(FormatBitsPerPixel8(c.format), c.bits8) << "format " << c.format;
    EXPECT_EQ(FormatBitsPerPixel9(c.format), c.bits9) << "format " << c.format;
  }
}

// A region given as a rectangle (left, top, right, bottom) or, for boxes, with front and back.
struct MeasureCase {
  const char* name;
  int api;  // 8 or 9: whose bits-per-pixel table
  uint32_t format;
  int32_t left, top, right, bottom;
  int32_t front, back;  // back < 0: a rectangle, not a box
  // For rectangles slices stays 0 and is not compared, as a LockRecord has no such count.
  uint32_t rowBytes, rows, slices;
};

// DXT cases count whole blocks: 256 texels are 64 blocks of 8 bytes, so 512 bytes and 64 rows,
// while 6 texels leave one block and 2 leave none. Elsewhere the width in texels is scaled by the
// bits: 10 to 30 at 32 bits is 80 bytes. An unknown format zeroes the row bytes but keeps the
// rows.
const MeasureCase kMeasureCases[] = {
    {"Dxt1Level0Of256", 9, FmtDXT1, 0, 0, 256, 256, 0, -1, 512, 64, 0},
    {"Dxt1Level6Is4x4", 9, FmtDXT1, 0, 0, 4, 4, 0, -1, 8, 1, 0},
    {"Dxt1Level7Is2x2AndMovesNothing", 8, FmtDXT1, 0, 0, 2, 2, 0, -1, 0, 0, 0},
    {"Dxt5Rect8x8", 9, FmtDXT5, 16, 8, 24, 16, 0, -1, 32, 2, 0},
    {"Dxt3RectNotAMultipleOf4", 8, FmtDXT3, 0, 0, 6, 6, 0, -1, 16, 1, 0},
    {"Yuy2CountsOneBytePerTexel", 8, FmtYUY2, 0, 0, 640, 480, 0, -1, 640, 480, 0},
    {"UyvyCountsOneBytePerTexel", 9, FmtUYVY, 0, 0, 640, 480, 0, -1, 640, 480, 0},
    {"A8R8G8B8SubRectangle", 9, FmtA8R8G8B8, 10, 20, 30, 25, 0, -1, 80, 5, 0},
    {"R8G8B8OddWidth", 8, FmtR8G8B8, 0, 0, 5, 3, 0, -1, 15, 3, 0},
    {"Float128InDirect3D9", 9, FmtA32B32G32R32F, 0, 0, 4, 1, 0, -1, 64, 1, 0},
    {"Float128IsUnknownInDirect3D8", 8, FmtA32B32G32R32F, 0, 0, 4, 1, 0, -1, 0, 1, 0},
    {"UnknownFormatMovesNothing", 9, 0, 0, 0, 8, 8, 0, -1, 0, 8, 0},
    {"InvertedRectangleMovesNothing", 9, FmtA8R8G8B8, 30, 25, 10, 20, 0, -1, 0, 0, 0},
    {"EmptyRectangleMovesNothing", 9, FmtA8R8G8B8, 10, 20, 10, 25, 0, -1, 0, 5, 0},
    {"Box4x4x3", 9, FmtA8R8G8B8, 0, 0, 4, 4, 0, 3, 16, 4, 3},
    {"DxtBoxCountsBlockRows", 9, FmtDXT1, 0, 0, 8, 8, 2, 4, 16, 2, 2},
    {"InvertedBoxMovesNothing", 8, FmtA8R8G8B8, 0, 0, 4, 4, 3, 1, 16, 4, 0},
};

class Measure : public testing::TestWithParam<MeasureCase> {};

TEST_P(Measure, RowBytesRowsAndSlices) {
  const MeasureCase& c = GetParam();
  // The API matters only for this lookup. Measuring receives the bits as an argument and is the
  // same code for both.
  const uint32_t bits = c.api == 8 ? FormatBitsPerPixel8(c.format) : FormatBitsPerPixel9(c.format);
  if (c.back < 0) {
    LockRecord lock = {};
    measureRegion(lock, LockExtent(c.left, c.right), LockExtent(c.top, c.bottom), c.format, bits);
    EXPECT_EQ(lock.rowBytes, c.rowBytes);
    EXPECT_EQ(lock.rows, c.rows);
  } else {
    BoxLockRecord lock = {};
    measureRegion(lock, BoxExtent(c.left, c.right), BoxExtent(c.top, c.bottom), BoxExtent(c.front, c.back), c.format,
                  bits);
    EXPECT_EQ(lock.rowBytes, c.rowBytes);
    EXPECT_EQ(lock.rows, c.rows);
    EXPECT_EQ(lock.slices, c.slices);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Measure, testing::ValuesIn(kMeasureCases),
                         [](const testing::TestParamInfo<MeasureCase>& info) { return std::string(info.param.name); });

// ---- the movers on plain memory ----

uint8_t Pattern(uint32_t byte, uint32_t row, uint32_t slice) { return uint8_t(byte * 7 + row * 31 + slice * 101 + 1); }

TEST(TexelMovers, NullBitsMoveNothingAndLeaveTheStreamWhereItWas) {
  TempStream file("movers_null.rbq");
  {
    StreamFile* w = file.openWriter();
    ASSERT_NE(w, nullptr);
    WriteU32(w, 0x01020304);
    // The stream already holds four bytes, so a mover that wrote something or rewound would change
    // this position.
    const uint64_t before = TellStream(w);
    // Sizes are non-zero on purpose: only the null pointer may stop the movement.
    LockRecord rect = {64, nullptr, 16, 4};
    rect.writeRows(w);
    BoxLockRecord box = {64, 256, nullptr, 16, 4, 3};
    box.writeBox(w);
    EXPECT_EQ(TellStream(w), before);
    CloseStream(w);
  }
  EXPECT_EQ(file.readAll(), (Bytes{4, 3, 2, 1}));
  StreamFile* r = file.openReader();
  ASSERT_NE(r, nullptr);
  StreamCloser closer{r};
  LockRecord rect = {64, nullptr, 16, 4};
  // Having no memory to fill counts as success, not as a short stream.
  EXPECT_TRUE(rect.readRows(r));
  BoxLockRecord box = {64, 256, nullptr, 16, 4, 3};
  EXPECT_TRUE(box.readBox(r));
  EXPECT_EQ(TellStream(r), 0u);
}

TEST(TexelMovers, BoxTravelsSliceAfterSliceWithoutPaddingAndLandsInsideTheOtherPitch) {
  // A 4 x 4 x 3 box of 16-byte rows: the writer's memory and the reader's differ in both pitches.
  const int32_t srcRowPitch = 20, srcSlicePitch = 4 * 20 + 12;
  const int32_t dstRowPitch = 24, dstSlicePitch = 4 * 24 + 8;
  Bytes src(srcSlicePitch * 3, 0xEE), dst(dstSlicePitch * 3, 0x5A);
  Bytes expected;
  for (uint32_t s = 0; s < 3; ++s)
    for (uint32_t r = 0; r < 4; ++r)
      for (uint32_t b = 0; b < 16; ++b) {
        src[s * srcSlicePitch + r * srcRowPitch + b] = Pattern(b, r, s);
        expected.push_back(Pattern(b, r, s));
      }

  TempStream file("movers_box.rbq");
  {
    StreamFile* w = file.openWriter();
    ASSERT_NE(w, nullptr);
    BoxLockRecord box = {srcRowPitch, srcSlicePitch, src.data(), 16, 4, 3};
    box.writeBox(w);
    // The writer advances the record's own pointer by the slice pitch, here 3 x 92 = 276 bytes,
    // whatever the row padding.
    EXPECT_EQ(box.bits, src.data() + 3 * srcSlicePitch);
    // The last write covered one 16-byte row, which shows that rows go out one at a time.
    EXPECT_EQ(LastWriteCount, 16u);
    CloseStream(w);
  }
  EXPECT_EQ(file.readAll(), expected);

  StreamFile* r = file.openReader();
  ASSERT_NE(r, nullptr);
  StreamCloser closer{r};
  BoxLockRecord box = {dstRowPitch, dstSlicePitch, dst.data(), 16, 4, 3};
  EXPECT_TRUE(box.readBox(r));
  for (uint32_t i = 0; i < dst.size(); ++i) {
    // Byte 130 is in slice 1 with 26 left over, so row 1, byte 2. Offsets 96 to 103 of a slice
    // give row 4, which is the slice padding and must keep 0x5A.
    const uint32_t s = i / dstSlicePitch, r2 = (i % dstSlicePitch) / dstRowPitch, b = (i % dstSlicePitch) % dstRowPitch;
    const bool inside = r2 < 4 && b < 16;
    ASSERT_EQ(dst[i], inside ? Pattern(b, r2, s) : 0x5A) << "byte " << i;
  }
  ReadU8(r);
  EXPECT_EQ(LastReadCount, 0u);  // the reader took exactly what the writer wrote
}

TEST(TexelMovers, RowsOfZeroBytesStillStepByThePitch) {
  Bytes src(4 * 8, 0x11);
  TempStream file("movers_zero_rows.rbq");
  StreamFile* w = file.openWriter();
  ASSERT_NE(w, nullptr);
  LockRecord rect = {8, src.data(), 0, 4};
  rect.writeRows(w);
  // Four rows of pitch 8 move the pointer 32 bytes although nothing is written.
  EXPECT_EQ(rect.bits, src.data() + 32);
  CloseStream(w);
  EXPECT_TRUE(file.readAll().empty());
}

TEST(TexelMovers, ShortTextureStreamFillsWhatCameAndLeavesTheRest) {
  TempStream file("movers_short.rbq");
  // 40 bytes are two full rows of 16 and half of a third. The values 1 to 40 cannot be mistaken
  // for the 0x5A fill.
  Bytes content(40);
  for (uint32_t i = 0; i < 40; ++i) content[i] = uint8_t(i + 1);
  file.write(content);

  StreamFile* r = file.openReader();
  ASSERT_NE(r, nullptr);
  StreamCloser closer{r};
  Bytes dst(4 * 20, 0x5A);
  LockRecord rect = {20, dst.data(), 16, 4};
  EXPECT_FALSE(rect.readRows(r));
  for (uint32_t i = 0; i < dst.size(); ++i) {
    const uint32_t row = i / 20, b = i % 20;
    uint8_t want = 0x5A;
    // Row 2, byte 7 takes the last stream byte, index 39. From byte 8 on, the destination must be
    // untouched.
    if (b < 16 && row * 16 + b < 40) want = content[row * 16 + b];
    ASSERT_EQ(dst[i], want) << "byte " << i;
  }
}

}  // namespace
