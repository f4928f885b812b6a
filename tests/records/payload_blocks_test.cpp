// Where the reader keeps a payload's blocks: in the one scratch buffer, each block apart from
// the others of the same payload, valid until the next payload is read.
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include "record_files.h"
#include "records/all_payloads.h"
#include "scratch_buffer.h"

namespace {

Bytes Block(const void* p, size_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  return p ? Bytes(b, b + n) : Bytes();
}

// Writes the records, then reads them back one after another with `read`.
void WriteThenRead(const std::function<void(StreamFile* const*)>& write,
                   const std::function<void(StreamFile* const*)>& read) {
  RecordFiles files;
  StreamFile* const* out = files.openForWriting();
  ASSERT_NE(out, nullptr);
  write(out);
  files.close();
  StreamFile* const* in = files.openForReading();
  ASSERT_NE(in, nullptr);
  read(in);
  files.close();
}

uint16_t ReadHeader(StreamFile* const* streams) {
  ReadU32(streams[0]);
  return ReadU16(streams[0]);
}

TEST(PayloadBlocks, LieInTheScratchBuffer) {
  const Bytes vertices = Pattern(96, 3);
  DrawPrimitiveUPPayload draw;
  draw.PrimitiveType = 1;
  draw.PrimitiveCount = 8;
  draw.VertexStreamZeroStride = 12;
  draw.Vertices = vertices.data();
  WriteThenRead([&](StreamFile* const* s) { WriteRecord(s, 2, draw); },
                [&](StreamFile* const* s) {
                  DrawPrimitiveUPPayload got;
                  ASSERT_TRUE(ReadPayload(s, ReadHeader(s), got));
                  EXPECT_EQ(got.Vertices, Scratch.data());
                  EXPECT_EQ(Block(got.Vertices, vertices.size()), vertices);
                });
}

// A second block larger than all the scratch buffer holds makes it grow and move while the
// first block is in use: both must come back whole and apart, in the command stream and in the
// buffer stream alike.
TEST(PayloadBlocks, TwoBlocksOfOnePayloadStayApartWhileTheBufferGrows) {
  const uint32_t bigTokens = Scratch.capacity() / 4 + 70000;
  const Bytes declaration = Pattern(4 * 5, 11), function = Pattern(4 * bigTokens, 12);
  CreateVertexShaderPayload8 shader;
  shader.DeclarationTokenCount = 5;
  shader.FunctionTokenCount = bigTokens;
  shader.Declaration = declaration.data();
  shader.Function = function.data();

  const uint32_t rects = (Scratch.capacity() + function.size()) / 16 + 1000;
  const Bytes sourceRects = Pattern(16 * rects, 13), points = Pattern(8 * rects, 14);
  CopyRectsPayload copy;
  copy.SourceSurface = 4;
  copy.DestinationSurface = 5;
  copy.RectCount = rects;
  copy.SourceRects = sourceRects.data();
  copy.DestPoints = points.data();

  const Bytes sourceRect = Pattern(16, 15), destRect = Pattern(16, 16);
  StretchRectPayload stretch;
  stretch.SourceSurface = 6;
  stretch.SourceRect = sourceRect.data();
  stretch.DestSurface = 7;
  stretch.DestRect = destRect.data();

  WriteThenRead(
      [&](StreamFile* const* s) {
        WriteRecord(s, 2, shader);
        WriteRecord(s, 2, copy);
        WriteRecord(s, 3, stretch);
      },
      [&](StreamFile* const* s) {
        CreateVertexShaderPayload8 gotShader;
        ASSERT_TRUE(ReadPayload(s, ReadHeader(s), gotShader));
        EXPECT_EQ(Block(gotShader.Declaration, declaration.size()), declaration);
        EXPECT_EQ(Block(gotShader.Function, function.size()), function);

        CopyRectsPayload gotCopy;
        ASSERT_TRUE(ReadPayload(s, ReadHeader(s), gotCopy));
        EXPECT_EQ(gotCopy.RectCount, rects);
        EXPECT_EQ(Block(gotCopy.SourceRects, sourceRects.size()), sourceRects);
        EXPECT_EQ(Block(gotCopy.DestPoints, points.size()), points);

        StretchRectPayload gotStretch;
        ASSERT_TRUE(ReadPayload(s, ReadHeader(s), gotStretch));
        EXPECT_EQ(Block(gotStretch.SourceRect, 16), sourceRect);
        EXPECT_EQ(Block(gotStretch.DestRect, 16), destRect);
        EXPECT_NE(gotStretch.SourceRect, gotStretch.DestRect);
      });
}

// A block that the stream cannot deliver fails the payload and leaves none of its fields
// pointing at memory that the growing buffer gave back.
TEST(PayloadBlocks, AFailedSecondBlockLeavesNoFieldPointingAnywhere) {
  const uint32_t rects = Scratch.capacity() / 16 + 4000;
  const Bytes sourceRects = Pattern(16 * rects, 21);
  const Bytes command = ByteList().header(2, CmdCopyRects).u32(4).u32(5).u32(rects).append(sourceRects).fill(100, 1);
  RecordFiles files;
  files.rewrite(command, {});
  StreamFile* const* s = files.openForReading();
  ASSERT_NE(s, nullptr);
  CopyRectsPayload got;
  EXPECT_FALSE(ReadPayload(s, ReadHeader(s), got));
  EXPECT_EQ(got.SourceRects, nullptr);
  EXPECT_EQ(got.DestPoints, nullptr);
  files.close();
}

}  // namespace
