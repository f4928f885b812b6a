// Typed writers and readers: widths, byte order, short reads and the process-wide counts.
#include <cstring>
#include <gtest/gtest.h>
#include "compressed_stream.h"
#include "rbq_test_files.h"
#include "typed_io.h"

namespace {

TEST(TypedWriters, WriteTheLowBytesLittleEndian) {
  TempFolder folder;
  for (uint32_t flags : {1u, 29u}) {  // a plain file and the capture library's command stream
    StreamFile* s = OpenStream(folder.path("w.bin").c_str(), flags);
    ASSERT_NE(s, nullptr);
    // Only the low 16 bits are kept: 0x12345 becomes 0x2345, stored as 45 23. Likewise 300 is
    // 0x12C and is stored as 2C.
    WriteU16(s, 0x12345);
    EXPECT_EQ(LastWriteCount, 2u);
    WriteU8(s, 300);
    EXPECT_EQ(LastWriteCount, 1u);
    WriteU32(s, 0x11223344);
    EXPECT_EQ(LastWriteCount, 4u);
    WriteBytes(s, "abc", 3);
    EXPECT_EQ(LastWriteCount, 3u);
    WriteBytes(s, "zzz", 0);
    EXPECT_EQ(LastWriteCount, 3u) << "an empty block leaves the count";
    CloseStream(s);
    Bytes file = ReadWholeFile(folder.path("w.bin"));
    // The compressed file is decoded by the test's own helper, not by the reader, so matching
    // errors in writer and reader cannot cancel out.
    Bytes stream = flags & STREAM_COMPRESSED ? ExpectedStreamBytes(file) : file;
    EXPECT_EQ(stream, (Bytes{0x45, 0x23, 0x2C, 0x44, 0x33, 0x22, 0x11, 'a', 'b', 'c'})) << flags;
  }
}

// Feeds the typed readers through a real compressed file. Every streamOf call rewrites the same
// r.rbq, so a test closes one stream before asking for the next.
class TypedReaders : public ::testing::Test {
 protected:
  // A compressed stream holding exactly these bytes.
  StreamFile* streamOf(const Bytes& bytes) {
    StreamFile* w = OpenStream(folder_.path("r.rbq").c_str(), 29);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_NE(w, nullptr);
    WriteBytes(w, bytes.data(), uint32_t(bytes.size()));
    // The writer is closed before the file is opened again, so the reader finds a finished file.
    CloseStream(w);
    return OpenStream(folder_.path("r.rbq").c_str(), 30);
  }
  TempFolder folder_;
};

TEST_F(TypedReaders, ReadLittleEndianValuesBitForBit) {
  float negativeZero = -0.0f, quiet;
  uint32_t nanBits = 0x7FC01234;
  // The bits are copied with memcpy, and compared as integers below, because -0.0f equals 0.0f and
  // a NaN does not even equal itself.
  memcpy(&quiet, &nanBits, 4);
  Bytes bytes = {0xAB, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12};
  bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(&negativeZero), reinterpret_cast<uint8_t*>(&negativeZero) + 4);
  bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(&quiet), reinterpret_cast<uint8_t*>(&quiet) + 4);
  StreamFile* s = streamOf(bytes);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(ReadU8(s), 0xAB);
  EXPECT_EQ(ReadU16(s), 0x1234);
  EXPECT_EQ(ReadU32(s), 0x12345678u);
  float f = ReadFloat(s);
  uint32_t bits;
  memcpy(&bits, &f, 4);
  EXPECT_EQ(bits, 0x80000000u);
  f = ReadFloat(s);
  memcpy(&bits, &f, 4);
  EXPECT_EQ(bits, nanBits);
  EXPECT_EQ(LastReadCount, 4u);
  CloseStream(s);
}

TEST_F(TypedReaders, ShortReadsGiveZeroAndTheCountOfWhatCame) {
  struct Case {
    size_t bytesLeft;
    int width;  // 1, 2, 4 or -4 for the float reader
    uint32_t expectedCount;
  } cases[] = {{2, 4, 2}, {1, 2, 1}, {0, 1, 0}, {3, -4, 3}, {0, 4, 0}};
  for (const Case& c : cases) {
    // All bytes are 0xFF, so a partly filled value would not be zero: two bytes of a U32 would
    // show as 0xFFFF. With bytesLeft 0 the stream is empty and must still open.
    StreamFile* s = streamOf(Bytes(c.bytesLeft, 0xFF));
    ASSERT_NE(s, nullptr);
    // Starts nonzero so that the zero expected below has to come from the reader.
    uint32_t value = 77;
    switch (c.width) {
      case 1: value = ReadU8(s); break;
      case 2: value = ReadU16(s); break;
      case 4: value = ReadU32(s); break;
      default: value = ReadFloat(s) == 0.0f ? 0 : 1; break;
    }
    EXPECT_EQ(value, 0u) << c.bytesLeft << " " << c.width;
    EXPECT_EQ(LastReadCount, c.expectedCount);
    // The count must drop to 0 here, even where the short read before it left 1, 2 or 3.
    ReadU16(s);
    EXPECT_EQ(LastReadCount, 0u) << "after the end nothing more comes";
    CloseStream(s);
  }
}

TEST_F(TypedReaders, ReadBytesOfNothingKeepsTheCount) {
  StreamFile* s = streamOf(Bytes{1, 2, 3, 4, 5});
  ASSERT_NE(s, nullptr);
  uint8_t out[8] = {};
  ReadBytes(s, out, 3);
  EXPECT_EQ(LastReadCount, 3u);
  ReadBytes(s, out, 0);
  EXPECT_EQ(LastReadCount, 3u);
  EXPECT_EQ(TellStream(s), 3u);
  // Asks for 8 with 2 left. Unlike the typed readers, ReadBytes hands over the partial data, so 4
  // and 5 land at the start of the buffer over the old 1 and 2.
  ReadBytes(s, out, 8);
  EXPECT_EQ(LastReadCount, 2u);
  EXPECT_EQ(out[0], 4);
  EXPECT_EQ(out[1], 5);
  CloseStream(s);
}

}  // namespace
