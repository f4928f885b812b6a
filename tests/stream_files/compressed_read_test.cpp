// Reading RBQ files made by hand with each codec of the table, through every raw back end.
#include <cstring>
#include <gtest/gtest.h>
#include "compressed_stream.h"
#include "rbq_test_files.h"
#include "typed_io.h"

namespace {

// The tests below pick entries by index as well as looping over all four, so the order matters:
// [1] is the overlapped reader without precache, [3] has both flags.
const uint32_t kReadFlagSets[] = {
    STREAM_READ | STREAM_COMPRESSED,                                        // plain raw file
    STREAM_READ | STREAM_COMPRESSED | STREAM_OVERLAPPED,                    // the player's default
    STREAM_READ | STREAM_COMPRESSED | STREAM_PRECACHE,                      // raw file in memory
    STREAM_READ | STREAM_COMPRESSED | STREAM_OVERLAPPED | STREAM_PRECACHE,  // the dumper's
};

// The sizes in chunks repeat in turn until a read comes up short. A failed open records a failure
// and returns empty Bytes, so the caller's comparison fails too instead of a null stream being
// read.
Bytes ReadCompressedFile(const std::string& path, uint32_t flags, const std::vector<uint32_t>& chunks) {
  StreamFile* stream = OpenStream(path.c_str(), flags);
  EXPECT_NE(stream, nullptr) << path;
  if (!stream) return {};
  bool ended = false;
  Bytes got = ReadAllInChunks(stream, chunks, &ended);
  EXPECT_TRUE(ended) << "a read after the end delivered bytes";
  CloseStream(stream);
  return got;
}

class EveryCodecRow : public ::testing::TestWithParam<int> {};

TEST_P(EveryCodecRow, HandMadeFileReadsBackExactly) {
  const CodecEntry* codec = &CodecTable[GetParam()];
  // Compressible data, then incompressible data, so both kinds of block occur.
  Bytes data = MixedData(150000, GetParam());
  // With 64 KiB blocks the last block holds 58928 bytes, 18928 of mixed data and all 40000 of
  // noise; with 32 KiB blocks the last one, 26160 bytes, is noise alone.
  Bytes noise = RandomBytes(40000, GetParam());
  data.insert(data.end(), noise.begin(), noise.end());
  // Odd rows get 32 KiB blocks and even rows 64 KiB, so both sizes occur across the table without
  // doubling the runs.
  uint32_t blockSize = GetParam() % 2 ? 32768 : 65536;
  HandMadeFile file = HandMadeFile::Compress(codec, data, blockSize);
  TempFolder folder;
  WriteWholeFile(folder.path("codec.rbq"), file.fileBytes());
  // The first two reads end at byte 4103, so the 65536 byte read that follows must cross a block
  // boundary at either block size.
  for (uint32_t flags : {kReadFlagSets[0], kReadFlagSets[3]})
    EXPECT_EQ(ReadCompressedFile(folder.path("codec.rbq"), flags, {4096, 7, 65536}), data)
        << "row " << GetParam() << " flags " << flags;
}

// The end of the range is exclusive and comes from the table, so a row added there is tested
// without a change here.
INSTANTIATE_TEST_SUITE_P(Rows, EveryCodecRow, ::testing::Range(0, CodecTableRows),
                         [](const ::testing::TestParamInfo<int>& info) {
                           const CodecEntry& c = CodecTable[info.param];
                           // Test names may not contain spaces, so a blank second family character
                           // is left out; the row number keeps names unique. Family '1', 'X' at
                           // level 1 in row 0 would give row0_1X_1.
                           std::string name = std::string("row") + std::to_string(info.param) + "_" + c.family[0] +
                                              (c.family[1] == ' ' ? std::string() : std::string(1, c.family[1])) +
                                              "_" + std::to_string(c.level);
                           return name;
                         });

TEST(CompressedRead, OneReaderTakesSmallAndLargeBlocksAndEveryRawBackend) {
  TempFolder folder;
  Bytes data = MixedData(300000, 3);
  const CodecEntry* writerCodec = FindCodec(CodecFamilyKey('1', 'X'), 1);
  WriteWholeFile(folder.path("small.rbq"), HandMadeFile::Compress(writerCodec, data, 32768).fileBytes());
  WriteWholeFile(folder.path("large.rbq"), HandMadeFile::Compress(writerCodec, data, 65536).fileBytes());
  // 1000 does not divide either block size, so boundaries fall inside reads. It does divide
  // 300000, so the 300th read is still full and only the next one finds the end.
  for (uint32_t flags : kReadFlagSets) {
    EXPECT_EQ(ReadCompressedFile(folder.path("small.rbq"), flags, {1000}), data) << flags;
    EXPECT_EQ(ReadCompressedFile(folder.path("large.rbq"), flags, {1000}), data) << flags;
  }
}

TEST(CompressedRead, HeadersWithOtherPackedSizesReadTheSame) {
  TempFolder folder;
  Bytes data = MixedData(100000, 4);
  HandMadeFile file = HandMadeFile::Compress(FindCodec(CodecFamilyKey('1', 'X'), 1), data, 32768);
  // The writer's header gives 34883 for this block size. The limit is changed after compressing,
  // so only the header differs; each packed block must still fit under it, because a longer length
  // word ends the data.
  file.maxPackedSize = 33299;
  WriteWholeFile(folder.path("other.rbq"), file.fileBytes());
  EXPECT_EQ(ReadCompressedFile(folder.path("other.rbq"), kReadFlagSets[1], {512}), data);
}

TEST(CompressedRead, SmallReadsAcrossBlockBoundariesHaveNoGapOrRepeat) {
  TempFolder folder;
  Bytes data = MixedData(200003, 5);
  HandMadeFile file = HandMadeFile::Compress(FindCodec(CodecFamilyKey('1', 'X'), 1), data, 32768);
  WriteWholeFile(folder.path("s.rbq"), file.fileBytes());
  // The two reads take 6 bytes together and 32768 leaves a remainder of 2, so the first boundary
  // splits a 4 byte read that starts at 32766.
  for (uint32_t flags : kReadFlagSets) EXPECT_EQ(ReadCompressedFile(folder.path("s.rbq"), flags, {4, 2}), data);
}

TEST(CompressedRead, ReadPastTheEndReportsWhatWasLeftThenNothing) {
  TempFolder folder;
  Bytes data = MixedData(70000, 6);
  WriteWholeFile(folder.path("e.rbq"),
                 HandMadeFile::Compress(FindCodec(CodecFamilyKey('1', 'X'), 1), data, 65536).fileBytes());
  StreamFile* s = OpenStream(folder.path("e.rbq").c_str(), kReadFlagSets[1]);
  ASSERT_NE(s, nullptr);
  Bytes buffer(100000);
  uint32_t got = 0;
  EXPECT_EQ(ReadStream(s, buffer.data(), 69990, &got), 1);
  EXPECT_EQ(got, 69990u);
  // Only 10 bytes are left of the 100 asked for. The result is 0 because the request was not met
  // in full, yet the count and the delivered bytes are still valid.
  EXPECT_EQ(ReadStream(s, buffer.data() + 69990, 100, &got), 0);
  EXPECT_EQ(got, 10u);
  buffer.resize(70000);
  EXPECT_EQ(buffer, data);
  EXPECT_EQ(ReadStream(s, buffer.data(), 1, &got), 0);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(TellStream(s), 70000u);
  CloseStream(s);
}

TEST(CompressedRead, HeaderOnlyFileOpensAndDeliversNothing) {
  TempFolder folder;
  WriteWholeFile(folder.path("h.rbq"), RbqHeader('1', 'X', 1, 69699, 65536));
  for (uint32_t flags : kReadFlagSets) {
    StreamFile* s = OpenStream(folder.path("h.rbq").c_str(), flags);
    ASSERT_NE(s, nullptr) << flags;
    uint8_t byte = 0;
    // A nonzero start value shows that the call itself stores the zero count.
    uint32_t got = 7;
    EXPECT_EQ(ReadStream(s, &byte, 1, &got), 0);
    EXPECT_EQ(got, 0u);
    CloseStream(s);
  }
}

TEST(CompressedRead, TellCountsStreamBytesNotFileBytes) {
  TempFolder folder;
  Bytes data = MixedData(1000, 7);
  WriteWholeFile(folder.path("t.rbq"),
                 HandMadeFile::Compress(FindCodec(CodecFamilyKey('1', 'X'), 1), data, 65536).fileBytes());
  StreamFile* s = OpenStream(folder.widePath("t.rbq").c_str(), kReadFlagSets[3]);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(TellStream(s), 0u);
  ReadU32(s);
  ReadU16(s);
  EXPECT_EQ(LastReadCount, 2u);
  // 4 bytes and then 2 were taken from the stream. A raw file position would already be past the
  // 15 byte header.
  EXPECT_EQ(TellStream(s), 6u);
  CloseStream(s);
}

TEST(CompressedRead, WritesToAReadingStreamFail) {
  TempFolder folder;
  WriteWholeFile(folder.path("r.rbq"), RbqHeader('1', 'X', 1, 69699, 65536));
  StreamFile* s = OpenStream(folder.path("r.rbq").c_str(), kReadFlagSets[0]);
  ASSERT_NE(s, nullptr);
  uint32_t written = 5;
  EXPECT_EQ(WriteStream(s, "abc", 3, &written), 0);
  EXPECT_EQ(written, 0u);
  CloseStream(s);
}

}  // namespace
