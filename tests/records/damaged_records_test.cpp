// Records cut short, read under a code that is not theirs, or carrying a count that would need
// an impossible block: the read fails cleanly and reads nothing it should not.
#include <cstring>
#include <gtest/gtest.h>
#include "record_files.h"
#include "records/all_payloads.h"

namespace {

// The bytes one record left in each stream, header included, so that a test can shorten either
// stream on its own.
struct WrittenRecord {
  Bytes command, buffer;
};

// Writes the payload as a single record on object 3 and returns the bytes found after the files
// are closed. If the streams do not open, the test is already marked as failed and both byte lists
// come back empty.
template <class P>
WrittenRecord WriteOne(P payload) {
  RecordFiles files;
  StreamFile* const* streams = files.openForWriting();
  EXPECT_NE(streams, nullptr);
  if (!streams) return {};
  WriteRecord(streams, 3, payload);
  files.close();
  return {files.commandBytes(), files.bufferBytes()};
}

// Reads [id][code][payload] from streams holding exactly these bytes.
template <class P>
bool ReadsBack(RecordFiles& files, const Bytes& command, const Bytes& buffer, P* out = nullptr) {
  // The files are replaced on every call, so one RecordFiles object can serve a whole series of
  // cuts.
  files.rewrite(command, buffer);
  StreamFile* const* streams = files.openForReading();
  EXPECT_NE(streams, nullptr);
  if (!streams) return false;
  ReadU32(streams[0]);
  uint16_t code = ReadU16(streams[0]);
  P payload;
  // LastReadCount has to be looked at before another read replaces it. A count of 2 means that the
  // whole u16 code arrived; with less, && keeps ReadPayload from running on half a code.
  bool ok = LastReadCount == 2 && ReadPayload(streams, code, payload);
  if (out) *out = payload;
  files.close();
  return ok;
}

// n must not exceed b.size(), or the end iterator would lie past the data; the callers here cut
// below the full size.
Bytes Prefix(const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + n); }

// Reads the whole record first, so that a later failure can be put down to the missing bytes and
// not to a payload that could not be read anyway. After that it shortens one stream at a time and
// leaves the other complete.
template <class P>
void ExpectEveryCutFails(const char* name, P payload) {
  WrittenRecord whole = WriteOne(payload);
  RecordFiles files;
  ASSERT_TRUE(ReadsBack<P>(files, whole.command, whole.buffer)) << name << ": the whole record must read";
  // The id takes 4 bytes and the code 2, so cutting starts at 6, where the header is whole and the
  // payload is gone. A FrameEnd record has 6 + 8 = 14 bytes and is tried with 6 to 13 of them.
  for (size_t cut = 6; cut < whole.command.size(); ++cut)
    EXPECT_FALSE(ReadsBack<P>(files, Prefix(whole.command, cut), whole.buffer)) << name << " cut at " << cut;
  // Without bulk data there is nothing to cut, and size() - 1 below would wrap around.
  if (whole.buffer.empty()) return;
  // A few lengths stand for the whole range here: for the 64-byte Unlock block they are 0, 1, 32
  // and 63.
  for (size_t cut : {size_t(0), size_t(1), whole.buffer.size() / 2, whole.buffer.size() - 1})
    EXPECT_FALSE(ReadsBack<P>(files, whole.command, Prefix(whole.buffer, cut))) << name << " bulk cut at " << cut;
}

TEST(DamagedRecords, PayloadCutAnywhereFailsToRead) {
  // One block backs every pointer in this test, so it must cover the largest use: two rectangles
  // need 32 bytes, 4 and 12 shader tokens need 16 and 48, and Unlock needs all 64.
  static const Bytes block = Pattern(64, 1);
  ExpectEveryCutFails("CreateDevice 9", CreateDevicePayload9{});
  FrameEndPayload frame;
  frame.Time = 77;
  ExpectEveryCutFails("FrameEnd", frame);
  ClearPayload clear;
  clear.Count = 2;
  clear.Rects = block.data();
  clear.Flags = 7;
  ExpectEveryCutFails("Clear", clear);
  DrawIndexedPrimitivePayload9 indexed;
  indexed.NumVertices = 300;
  ExpectEveryCutFails("DrawIndexedPrimitive 9", indexed);
  CreateVertexShaderPayload8 shader;
  shader.DeclarationTokenCount = 4;
  shader.FunctionTokenCount = 12;
  shader.Declaration = block.data();
  shader.Function = block.data();
  ExpectEveryCutFails("CreateVertexShader 8", shader);
  UnlockPayload unlock;
  unlock.Size = 64;
  unlock.Data = block.data();
  ExpectEveryCutFails("Unlock", unlock);
  CubeTextureLockRectPayload lock;
  lock.Rect = block.data();
  ExpectEveryCutFails("CubeTexture LockRect", lock);
}

TEST(DamagedRecords, ForeignCodeIsRefusedWithoutReading) {
  // The lambdas capture nothing, so they convert to plain function pointers and one table can hold
  // readers for different payload types.
  struct Foreign { uint16_t code; bool (*read)(StreamFile* const*, uint16_t); };
  // Codes 159 and 163 stand on either side of the 160 to 162 that DrawPrimitive uses. Codes 262,
  // 171, 105 and 10 directly follow the last code of their payload's record, where a range check
  // that is off by one would show.
  const Foreign refusals[] = {
      {163, [](StreamFile* const* s, uint16_t c) { DrawPrimitivePayload p; return ReadPayload(s, c, p); }},
      {159, [](StreamFile* const* s, uint16_t c) { DrawPrimitivePayload p; return ReadPayload(s, c, p); }},
      {262, [](StreamFile* const* s, uint16_t c) { SetPriorityPayload p; return ReadPayload(s, c, p); }},
      {171, [](StreamFile* const* s, uint16_t c) { ProcessVerticesPayload p; return ReadPayload(s, c, p); }},
      {105, [](StreamFile* const* s, uint16_t c) { ClearPayload p; return ReadPayload(s, c, p); }},
      {217, [](StreamFile* const* s, uint16_t c) { SetIndicesPayload9 p; return ReadPayload(s, c, p); }},
      {10, [](StreamFile* const* s, uint16_t c) { Direct3DCreate9Payload p; return ReadPayload(s, c, p); }},
  };
  RecordFiles files;
  StreamFile* const* streams = files.openForWriting();
  ASSERT_NE(streams, nullptr);
  SetRenderStatePayload state{9, 0xABCD};
  WriteRecord(streams, 2, state);
  files.close();
  streams = files.openForReading();
  ASSERT_NE(streams, nullptr);
  ReadU32(streams[0]);
  uint16_t code = ReadU16(streams[0]);
  // All the refusals run at the same stream position, just behind the header. If one of them
  // consumed a byte, the genuine read below would get the wrong State and Value.
  for (const Foreign& f : refusals) EXPECT_FALSE(f.read(streams, f.code)) << "code " << f.code;
  SetRenderStatePayload got;
  ASSERT_TRUE(ReadPayload(streams, code, got)) << "a refused read must leave the payload unread";
  EXPECT_EQ(got.State, 9u);
  EXPECT_EQ(got.Value, 0xABCDu);
}

// Counts whose block would wrap around in 32 bits to a small size that the stream could hold:
// the read must fail instead of reading the small block.
TEST(DamagedRecords, CountThatNeedsAnImpossibleBlockFails) {
  struct Damaged { const char* name; Bytes command; Bytes buffer; bool (*read)(StreamFile* const*, uint16_t); };
  // These 256 bytes are more than the small wrapped sizes below need, so a reader that computed a
  // size in 32 bits would find its data and wrongly succeed.
  Bytes plenty(256, 0x5A);
  // Worked sizes: 0x10000001 x 16 is 2^32 + 16 and wraps to 16; 0x20000001 x 8 wraps to 8;
  // 0x40000001 x 4 wraps to 4; 3 x 0x55555556 wraps to 2 vertices. The last two cases do not wrap:
  // 1 MiB and 1000 x 16 = 16000 bytes are simply more than the stream holds.
  const Damaged cases[] = {
      {"Clear count x 16 wraps", ByteList().header(2, 104).u32(0x10000001u).append(plenty), {},
       [](StreamFile* const* s, uint16_t c) { ClearPayload p; return ReadPayload(s, c, p); }},
      {"CopyRects count of 2^32 - 1", ByteList().header(2, 72).u32(3).u32(4).u32(0xFFFFFFFFu).append(plenty), {},
       [](StreamFile* const* s, uint16_t c) { CopyRectsPayload p; return ReadPayload(s, c, p); }},
      {"SetVertexShaderConstantF count x 16 wraps", ByteList().header(2, 187).u32(0).u32(0x10000001u).append(plenty),
       {}, [](StreamFile* const* s, uint16_t c) { SetVertexShaderConstantFPayload p; return ReadPayload(s, c, p); }},
      {"SetPixelShaderConstant u32 form wraps", ByteList().header(2, 231).u32(0).u32(0x10000002u).append(plenty), {},
       [](StreamFile* const* s, uint16_t c) { SetPixelShaderConstantPayload p; return ReadPayload(s, c, p); }},
      {"CreateVertexDeclaration count x 8 wraps", ByteList().header(2, 193).u32(0x20000001u), plenty,
       [](StreamFile* const* s, uint16_t c) { CreateVertexDeclarationPayload p; return ReadPayload(s, c, p); }},
      {"CreatePixelShader count x 4 wraps", ByteList().header(2, 226).u32(0x40000001u), plenty,
       [](StreamFile* const* s, uint16_t c) { CreatePixelShaderPayload p; return ReadPayload(s, c, p); }},
      {"CreateVertexShader 8 count x 4 wraps", ByteList().header(2, 178).u32(1).u32(0x40000010u).u8(0), plenty,
       [](StreamFile* const* s, uint16_t c) { CreateVertexShaderPayload8 p; return ReadPayload(s, c, p); }},
      {"DrawPrimitiveUP 3n wraps", ByteList().header(2, 166).u8(4).u32(0x55555556u).u16(1), plenty,
       [](StreamFile* const* s, uint16_t c) { DrawPrimitiveUPPayload p; return ReadPayload(s, c, p); }},
      {"DrawPrimitiveUP product wraps", ByteList().header(2, 166).u8(1).u32(0x00010001u).u16(0xFFFF), plenty,
       [](StreamFile* const* s, uint16_t c) { DrawPrimitiveUPPayload p; return ReadPayload(s, c, p); }},
      {"Unlock size beyond any block", ByteList().header(5, 268).u32(0).u32(0xFFFFFFF0u), plenty,
       [](StreamFile* const* s, uint16_t c) { UnlockPayload p; return ReadPayload(s, c, p); }},
      {"Unlock size beyond the stream", ByteList().header(5, 268).u32(0).u32(1u << 20), plenty,
       [](StreamFile* const* s, uint16_t c) { UnlockPayload p; return ReadPayload(s, c, p); }},
      {"Clear count beyond the stream", ByteList().header(2, 104).u32(1000).append(plenty), {},
       [](StreamFile* const* s, uint16_t c) { ClearPayload p; return ReadPayload(s, c, p); }},
  };
  RecordFiles files;
  for (const Damaged& d : cases) {
    // Every case starts from new files, because the test does not check how far a failed read has
    // moved the streams.
    files.rewrite(d.command, d.buffer);
    StreamFile* const* streams = files.openForReading();
    ASSERT_NE(streams, nullptr);
    ReadU32(streams[0]);
    uint16_t code = ReadU16(streams[0]);
    EXPECT_FALSE(d.read(streams, code)) << d.name;
    files.close();
  }
  // The reader is still sound afterwards.
  RecordFiles after;
  DrawPrimitiveUPPayload fine;
  fine.PrimitiveType = 1;
  fine.PrimitiveCount = 2;
  fine.VertexStreamZeroStride = 4;
  fine.Vertices = plenty.data();
  WrittenRecord written = WriteOne(fine);
  DrawPrimitiveUPPayload got;
  ASSERT_TRUE(ReadsBack(after, written.command, written.buffer, &got));
  ASSERT_NE(got.Vertices, nullptr);
  // Type 1 is a point list with one vertex per primitive, so 2 primitives of stride 4 make 8
  // bytes.
  EXPECT_EQ(std::memcmp(got.Vertices, plenty.data(), 8), 0);
}

TEST(DamagedRecords, WriterDropsAnImpossibleBlockSoTheReaderStopsThere) {
  // A game's count that no block can hold: the writer reads nothing of the game's array and
  // writes none of the block, so the record cannot be read and playback ends at it.
  static const uint8_t small[16] = {};
  SetVertexShaderConstantFPayload constants;
  constants.StartRegister = 1;
  // At 16 bytes a register this needs 2^32 + 16 bytes. Wrapped to 32 bits that is 16, exactly the
  // size of the array above, so a wrapped size would go unnoticed without the byte comparison
  // below.
  constants.Count = 0x10000001u;
  constants.ConstantData = small;
  WrittenRecord written = WriteOne(constants);
  // The count itself is still written, so the command stream ends after the header and two u32
  // values, 14 bytes in all, and the reader meets the same impossible count.
  EXPECT_EQ(written.command, ByteList().header(3, 187).u32(1).u32(0x10000001u).bytes());
  RecordFiles files;
  EXPECT_FALSE(ReadsBack<SetVertexShaderConstantFPayload>(files, written.command, written.buffer));
}

}  // namespace
