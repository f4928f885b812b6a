// The writer: header, block layout of writes and flushes, and round trips with the reader.
#include <cstring>
#include <gtest/gtest.h>
#include "compressed_stream.h"
#include "rbq_test_files.h"
#include "typed_io.h"

namespace {

const uint32_t kCaptureCommandFlags = 29;  // write, compressed, overlapped, 32 KiB blocks
const uint32_t kCaptureBulkFlags = 13;     // write, compressed, overlapped, 64 KiB blocks

// The helper returns void because the ASSERT macros need that. A failed assertion leaves only this
// helper, and the calling test runs on with the failure recorded.
void WriteAll(StreamFile* s, const uint8_t* p, size_t n) {
  uint32_t written = 0;
  ASSERT_EQ(WriteStream(s, p, uint32_t(n), &written), 1);
  ASSERT_EQ(written, n);
}

TEST(CompressedWrite, HeaderNamesLzo1x1AndTheBlockSizeOfTheFlags) {
  struct Case {
    // maxPacked is LZO's worst case for incompressible input, size + size / 16 + 67: 32768 + 2048
    // + 67 = 34883 and 65536 + 4096 + 67 = 69699.
    uint32_t flags, blockSize, maxPacked;
  } cases[] = {{kCaptureCommandFlags, 32768, 34883}, {kCaptureBulkFlags, 65536, 69699}, {5, 65536, 69699}, {21, 32768, 34883}};
  TempFolder folder;
  for (const Case& c : cases) {
    StreamFile* s = OpenStream(folder.path("h.rbq").c_str(), c.flags);
    ASSERT_NE(s, nullptr);
    // Closing without a write must leave the bare header, with no empty block behind it. Each case
    // reuses the same file name, so the next open has to replace this header.
    CloseStream(s);
    EXPECT_EQ(ReadWholeFile(folder.path("h.rbq")), RbqHeader('1', 'X', 1, c.maxPacked, c.blockSize)) << c.flags;
  }
}

TEST(CompressedWrite, AFlushEndsAShortBlockAnywhereInTheFile) {
  TempFolder folder;
  Bytes data = MixedData(100000, 31);
  StreamFile* s = OpenStream(folder.path("f.rbq").c_str(), kCaptureBulkFlags);
  ASSERT_NE(s, nullptr);
  WriteAll(s, data.data(), 10);
  FlushStream(s);
  WriteAll(s, data.data() + 10, data.size() - 10);
  // The position counts bytes the stream has accepted, including the 34454 that still wait for the
  // close to make a block of them.
  EXPECT_EQ(TellStream(s), 100000u);
  CloseStream(s);
  Bytes file = ReadWholeFile(folder.path("f.rbq"));
  // The flush closes the first block at 10 bytes. The other 99990 start a fresh block, which fills
  // at 65536 and leaves 34454.
  EXPECT_EQ(BlockStreamSizes(file), (std::vector<uint32_t>{10, 65536, 34454}));
  EXPECT_EQ(ExpectedStreamBytes(file), data);
}

TEST(CompressedWrite, AFullBlockIsWrittenAtOnceAndFlushingAddsNothing) {
  TempFolder folder;
  Bytes data = MixedData(65536, 32);
  StreamFile* s = OpenStream(folder.path("b.rbq").c_str(), kCaptureBulkFlags);
  ASSERT_NE(s, nullptr);
  WriteAll(s, data.data(), data.size());
  // The block went out with the write (the raw position moves when a write is issued);
  // waiting for it is all a flush has left to do.
  EXPECT_EQ(s->compressed->offset, 0u);
  // The header and one length word take 19 bytes, so a position beyond that means packed data was
  // issued too.
  EXPECT_GT(s->compressed->raw->position, RbqHeaderSize + 4);
  // An overlapped write may still be in flight here, so the file can be read back only after this
  // flush.
  FlushStream(s);
  Bytes afterWrite = ReadWholeFile(folder.path("b.rbq"));
  EXPECT_EQ(BlockStreamSizes(afterWrite), (std::vector<uint32_t>{65536}));
  FlushStream(s);
  CloseStream(s);
  EXPECT_EQ(ReadWholeFile(folder.path("b.rbq")), afterWrite);
}

TEST(CompressedWrite, RepeatedFlushesWithoutWritesAddNoEmptyBlocks) {
  TempFolder folder;
  StreamFile* s = OpenStream(folder.path("r.rbq").c_str(), kCaptureCommandFlags);
  ASSERT_NE(s, nullptr);
  FlushStream(s);
  WriteU32(s, 0xDEADBEEF);
  FlushStream(s);
  FlushStream(s);
  CloseStream(s);
  Bytes file = ReadWholeFile(folder.path("r.rbq"));
  // Three flushes and a close ran, but only the four bytes of the one write were ever pending, so
  // one block is expected.
  EXPECT_EQ(BlockStreamSizes(file), (std::vector<uint32_t>{4}));
  EXPECT_EQ(ExpectedStreamBytes(file), (Bytes{0xEF, 0xBE, 0xAD, 0xDE}));
}

TEST(CompressedWrite, ClosingAfterTenBytesLeavesOneBlockOfThem) {
  TempFolder folder;
  Bytes data = MixedData(10, 33);
  StreamFile* s = OpenStream(folder.path("t.rbq").c_str(), kCaptureCommandFlags);
  ASSERT_NE(s, nullptr);
  WriteAll(s, data.data(), data.size());
  CloseStream(s);
  Bytes file = ReadWholeFile(folder.path("t.rbq"));
  // This has to be an ASSERT: the next line reads the length word at offset 15 and would run off a
  // shorter file.
  ASSERT_GE(file.size(), RbqHeaderSize + 4);
  EXPECT_EQ(file.size(), RbqHeaderSize + 4 + LoadLe32(&file[RbqHeaderSize]));
  EXPECT_EQ(ExpectedStreamBytes(file), data);
}

// Every writer flag set against every reader flag set, with writes of many sizes.
TEST(CompressedWrite, WhatTheWriterWritesEveryReaderReadsBack) {
  TempFolder folder;
  Bytes data = MixedData(600000, 34);
  // The sizes sit just below, on and above both block sizes, with tiny writes between them. One
  // round adds up to 360563 bytes, so the data ends in the second round, where the 131072 byte
  // write is cut to 9949.
  const uint32_t chunkSizes[] = {1, 2, 4, 6, 100, 32767, 32768, 32769, 65535, 65536, 131072, 3};
  for (uint32_t writeFlags : {5u, 13u, 21u, 29u}) {
    StreamFile* w = OpenStream(folder.path("rt.rbq").c_str(), writeFlags);
    ASSERT_NE(w, nullptr);
    size_t at = 0;
    for (int i = 0; at < data.size(); ++i) {
      size_t n = std::min<size_t>(chunkSizes[i % 12], data.size() - at);
      WriteAll(w, data.data() + at, n);
      at += n;
      // 7 and 12 share no factor, so the flushes fall behind different sizes: after the writes of
      // 32768, 2 and 65535 bytes.
      if (i % 7 == 6) FlushStream(w);
    }
    EXPECT_EQ(TellStream(w), data.size());
    CloseStream(w);
    Bytes file = ReadWholeFile(folder.path("rt.rbq"));
    // In a writer the precache bit selects the smaller block size; 21 and 29 have it, 5 and 13 do
    // not.
    uint32_t blockSize = writeFlags & STREAM_PRECACHE ? 32768 : 65536;
    for (uint32_t size : BlockStreamSizes(file)) EXPECT_LE(size, blockSize);
    for (uint32_t readFlags : {6u, 14u, 22u, 30u}) {
      StreamFile* r = OpenStream(folder.widePath("rt.rbq").c_str(), readFlags);
      ASSERT_NE(r, nullptr);
      bool ended = false;
      // 70000 is more than any block holds, so that read has to join bytes of at least two blocks.
      EXPECT_EQ(ReadAllInChunks(r, {333, 70000, 5}, &ended), data) << writeFlags << " " << readFlags;
      EXPECT_TRUE(ended);
      CloseStream(r);
    }
  }
}

TEST(CompressedWrite, NarrowAndWideNamesMakeTheSameFile) {
  TempFolder folder;
  Bytes data = MixedData(80000, 35);
  StreamFile* narrow = OpenStream(folder.path("narrow.rbq").c_str(), kCaptureBulkFlags);
  StreamFile* wide = OpenStream(folder.widePath("wide.rbq").c_str(), kCaptureBulkFlags);
  ASSERT_NE(narrow, nullptr);
  ASSERT_NE(wide, nullptr);
  WriteAll(narrow, data.data(), data.size());
  WriteAll(wide, data.data(), data.size());
  CloseStream(narrow);
  CloseStream(wide);
  // Equal input, flags and write sizes must give equal bytes, so whole files can be compared and
  // not just what they decode to.
  EXPECT_EQ(ReadWholeFile(folder.path("narrow.rbq")), ReadWholeFile(folder.path("wide.rbq")));
  EXPECT_EQ(ExpectedStreamBytes(ReadWholeFile(folder.path("narrow.rbq"))), data);
}

TEST(CompressedWrite, OpeningAnExistingFileStartsItAnew) {
  TempFolder folder;
  WriteWholeFile(folder.path("old.rbq"), RandomBytes(300000, 36));
  StreamFile* s = OpenStream(folder.path("old.rbq").c_str(), kCaptureCommandFlags);
  ASSERT_NE(s, nullptr);
  WriteU8(s, 1);
  CloseStream(s);
  EXPECT_EQ(ExpectedStreamBytes(ReadWholeFile(folder.path("old.rbq"))), Bytes{1});
}

TEST(CompressedWrite, ReadsFromAWritingStreamFail) {
  TempFolder folder;
  StreamFile* s = OpenStream(folder.path("w.rbq").c_str(), kCaptureBulkFlags);
  ASSERT_NE(s, nullptr);
  WriteU32(s, 7);
  uint8_t buffer[4] = {};
  // The count starts at 9 so that a refused read is seen to set it to zero.
  uint32_t got = 9;
  EXPECT_EQ(ReadStream(s, buffer, 4, &got), 0);
  EXPECT_EQ(got, 0u);
  CloseStream(s);
}

TEST(CompressedWrite, ABlockWriteTheSystemRefusesFailsTheWriteCall) {
  TempFolder folder;
  Bytes data = MixedData(70000, 37);
  // Flags 5 write synchronously and 13 overlapped, so the refusal is seen on both write paths.
  for (uint32_t flags : {5u, kCaptureBulkFlags}) {
    StreamFile* s = OpenStream(folder.path("refused.rbq").c_str(), flags);
    ASSERT_NE(s, nullptr);
    // Swap in a handle that cannot be written, as a full or vanished disk would refuse.
    StreamFile* raw = s->compressed->raw;
    HANDLE writable = raw->file;
    // The stream still holds its own write handle, so this open must share writing. The overlapped
    // mode matches the handle it replaces, which leaves the missing write access as the reason for
    // the failure.
    raw->file = CreateFileA(folder.path("refused.rbq").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, flags & STREAM_OVERLAPPED ? FILE_FLAG_OVERLAPPED : 0, nullptr);
    ASSERT_NE(raw->file, INVALID_HANDLE_VALUE);
    uint32_t written = 0;
    EXPECT_EQ(WriteStream(s, data.data(), 1000, &written), 1) << "nothing is due to the file yet";
    EXPECT_EQ(WriteStream(s, data.data(), 70000, &written), 0) << flags;
    // 1000 bytes were already buffered, so 64536 more fill the block and trigger the refused
    // write. Those count as taken; the other 5464 do not.
    EXPECT_EQ(written, 65536u - 1000u);
    CloseHandle(raw->file);
    // The original handle goes back before the next write and the close, so the stream closes its
    // own handle and the replacement is closed just once.
    raw->file = writable;
    // The stream stays usable.
    EXPECT_EQ(WriteStream(s, data.data(), 10, &written), 1);
    CloseStream(s);
  }
}

}  // namespace
