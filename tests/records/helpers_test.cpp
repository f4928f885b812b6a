// The shared rules that writer and reader must apply alike: width choice, block sizes of
// user-pointer draws, token and element scans, and the null forms of rectangles and boxes.
#include <cstring>
#include <vector>
#include <gtest/gtest.h>
#include "records/all_payloads.h"

namespace {

// The largest value decides, wherever it stands in the list. WidthFor leaves U8 after 255 and U16
// after 65535; WidthFor2 has no 16-bit form, so 256 already takes U32; WidthForShaderTokens gives
// up U16 earlier, with 63355 the last value that fits.
TEST(WidthRule, NarrowestFormThatHoldsTheLargestValue) {
  struct Case { std::initializer_list<uint32_t> values; FieldWidth three, two, shader; };
  const Case cases[] = {
      {{0}, FieldWidth::U8, FieldWidth::U8, FieldWidth::U8},
      {{255, 3}, FieldWidth::U8, FieldWidth::U8, FieldWidth::U8},
      {{3, 256}, FieldWidth::U16, FieldWidth::U32, FieldWidth::U16},
      {{63355}, FieldWidth::U16, FieldWidth::U32, FieldWidth::U16},
      {{63356}, FieldWidth::U16, FieldWidth::U32, FieldWidth::U32},
      {{65535}, FieldWidth::U16, FieldWidth::U32, FieldWidth::U32},
      {{1, 65536}, FieldWidth::U32, FieldWidth::U32, FieldWidth::U32},
      {{static_cast<uint32_t>(-1), 0}, FieldWidth::U32, FieldWidth::U32, FieldWidth::U32},
  };
  for (const Case& c : cases) {
    uint32_t first = *c.values.begin();
    EXPECT_EQ(WidthFor(c.values), c.three) << first;
    EXPECT_EQ(WidthFor2(c.values), c.two) << first;
    EXPECT_EQ(WidthForShaderTokens(c.values), c.shader) << first;
  }
}

TEST(WidthRule, VariantCodesMapBothWays) {
  // The same offset means different widths: 1 is U16 among three variants but U32 among two, so
  // the variant count has to go with it.
  EXPECT_EQ(VariantOffset(FieldWidth::U16, 3), 1);
  EXPECT_EQ(VariantOffset(FieldWidth::U32, 2), 1);
  FieldWidth w;
  ASSERT_TRUE(WidthFromOffset(1, 2, &w));
  EXPECT_EQ(w, FieldWidth::U32);
  // An offset equal to the variant count is already out of range, whether there are two, three or
  // one.
  EXPECT_FALSE(WidthFromOffset(2, 2, &w));
  EXPECT_FALSE(WidthFromOffset(3, 3, &w));
  EXPECT_FALSE(WidthFromOffset(1, 1, &w));
  EXPECT_TRUE(IsPayloadCode<DrawPrimitivePayload>(162));
  EXPECT_FALSE(IsPayloadCode<DrawPrimitivePayload>(163));
}

// Strips and fans store more vertices than they draw: type 3 with 10 primitives has 2 * 10 + 1 =
// 21 in the block but draws 11, type 5 with 4 has 3 * 4 + 2 = 14 but draws 6. Types 0 and 7 still
// take three per primitive in the block and draw none, and 0x104 counts like type 4.
TEST(UserPointerDraw, BlockVertexCountIsTheStreamFormat) {
  struct Case { uint32_t type, count; uint64_t block, drawn; };
  const Case cases[] = {
      {1, 10, 10, 10}, {2, 10, 20, 20}, {3, 10, 21, 11}, {3, 4, 9, 5}, {4, 10, 30, 30},
      {5, 4, 14, 6},   {6, 2, 8, 4},    {0, 10, 30, 0},  {7, 10, 30, 0}, {0x104, 10, 30, 30},
      {4, 0xFFFFFFFFu, 3ull * 0xFFFFFFFFu, 3ull * 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpBlockVertexCount(c.type, c.count), c.block) << c.type << " " << c.count;
    EXPECT_EQ(UpDrawnVertexCount(c.type, c.count), c.drawn) << c.type << " " << c.count;
  }
  EXPECT_EQ(UpBlockBytes(3, 10, 20), 420u);
  EXPECT_EQ(UpBlockBytes(4, 1, 0x10020), 3u * 0x20) << "the stride is recorded as u16";
  // 0x55555556 * 3 is 0x100000002, which cut to 32 bits would pass as a 2-byte block.
  EXPECT_EQ(UpBlockBytes(4, 0x55555556u, 1), BlockTooLarge);
}

TEST(BlockSizes, ProductsNeverWrapAround) {
  EXPECT_EQ(BlockBytes(0, 16), 0u);
  // The limit itself is allowed; one more 16-byte item is refused.
  EXPECT_EQ(BlockBytes(MaxRecordBlockBytes / 16, 16), MaxRecordBlockBytes);
  EXPECT_EQ(BlockBytes(MaxRecordBlockBytes / 16 + 1, 16), BlockTooLarge);
  // In 32 bits this product would wrap to 16 and look like a small block.
  EXPECT_EQ(BlockBytes(0x10000001u, 16), BlockTooLarge);
  EXPECT_EQ(BlockBytes(0xFFFFFFFFull * 3, 0xFFFF), BlockTooLarge);
  EXPECT_EQ(BlockBytes(0xFFFFFFFFu, 0), 0u);
}

TEST(TokenScans, CountEndTokensAndEmbeddedData) {
  // Stream token, two register tokens, a constant-memory token with 2 constants, the end.
  std::vector<uint32_t> declaration = {0x20000000u, 0x40020000u, 0x40020001u, 0x84000000u};
  declaration.resize(declaration.size() + 8, 0xFFFFFFFFu);  // the constants may hold any bits
  declaration.push_back(0xFFFFFFFFu);
  // 4 leading tokens, 2 * 4 constant DWORDs and the end token, which counts too: 13.
  EXPECT_EQ(DeclarationLength(declaration.data()), 13u);
  // An extension token with 3 data DWORDs, one of them equal to the end token.
  const uint32_t extension[] = {0xA3000000u, 1, 0xFFFFFFFFu, 2, 0xFFFFFFFFu};
  EXPECT_EQ(DeclarationLength(extension), 5u);
  // Version, a comment of 3 DWORDs (one looks like the end token), 4 instruction DWORDs, end.
  const uint32_t function[] = {0xFFFE0101u, 0x0003FFFEu, 0x0000FFFFu, 7, 8, 1, 2, 3, 4, 0x0000FFFFu};
  // Version 1, comment token 1, its data 3, instructions 4, end 1: 10. Stopping at the look-alike
  // inside the comment would give 3.
  EXPECT_EQ(ShaderTokenLength(function), 10u);
  const uint32_t endOnly[] = {0x0000FFFFu};
  EXPECT_EQ(ShaderTokenLength(endOnly), 1u);
  EXPECT_EQ(DeclarationLength(nullptr), 0u);
  EXPECT_EQ(ShaderTokenLength(nullptr), 0u);
  EXPECT_EQ(DeclElementCount(nullptr), 0u);

  const uint8_t elements[] = {0, 0, 0, 0, 2, 0, 0, 0,  0, 0, 12, 0, 2, 0, 3, 0,  1, 0, 0, 0, 4, 0, 10, 0,
                              0xFF, 0, 0, 0, 17, 0, 0, 0};
  // Elements are 8 bytes each, and the 0xFF one that ends the list is counted: 32 / 8 = 4.
  EXPECT_EQ(DeclElementCount(elements), 4u);
}

TEST(TokenScans, MissingEndStopsAtTheBoundAndCountsZero) {
  // The 64 tokens past the bound keep a scan that slightly overshoots inside the vector.
  std::vector<uint32_t> endless(MaxShaderTokens + 64, 0x00000001u);
  EXPECT_EQ(ShaderTokenLength(endless.data()), 0u);
  EXPECT_EQ(DeclarationLength(endless.data()), 0u);
  // A comment whose length reaches past the bound.
  endless[0] = 0x7FFFFFFEu;
  EXPECT_EQ(ShaderTokenLength(endless.data()), 0u);
  // The last token that the bound allows may be the end token.
  std::vector<uint32_t> longest(MaxShaderTokens, 0x00000001u);
  longest.back() = 0x0000FFFFu;
  EXPECT_EQ(ShaderTokenLength(longest.data()), MaxShaderTokens);
  std::vector<uint8_t> noEnd((MaxDeclElements + 4) * 8, 0);
  EXPECT_EQ(DeclElementCount(noEnd.data()), 0u);
}

TEST(NullStructures, NullPointersTakeTheAllMinusOneForm) {
  const uint8_t* rect = static_cast<const uint8_t*>(RectOrNullRecord(nullptr));
  const uint8_t* box = static_cast<const uint8_t*>(BoxOrNullRecord(nullptr));
  for (uint32_t i = 0; i < RectBytes; ++i) EXPECT_EQ(rect[i], 0xFF);
  for (uint32_t i = 0; i < BoxBytes; ++i) EXPECT_EQ(box[i], 0xFF);
  EXPECT_EQ(RecordedRectOrNull(rect), nullptr);
  EXPECT_EQ(RecordedPointOrNull(PointOrNullRecord(nullptr)), nullptr);
  EXPECT_EQ(RecordedBoxOrNull(box), nullptr);
  const int32_t real[4] = {0, -1, 5, 5};
  // A single -1 does not make a rectangle null, only four of them do; a real one comes through
  // both ways as the same pointer.
  EXPECT_EQ(RectOrNullRecord(real), real);
  EXPECT_EQ(RecordedRectOrNull(real), real);
}

}  // namespace
