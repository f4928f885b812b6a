// The raw back ends: plain, overlapped and precached files, the cache limit and progress.
#include <windows.h>
#include <gtest/gtest.h>
#include "rbq_test_files.h"
#include "typed_io.h"

namespace {

// Unsigned 64-bit, so products such as 64 * kMiB and the file offsets below are computed without
// 32-bit limits.
const uint64_t kMiB = 1048576;

// Restores the layer's process-wide settings whatever a test changed.
class StreamFileTest : public ::testing::Test {
 protected:
  // 67108864 is 64 MiB, the limit that the first test relies on without setting it. A callback
  // left in place would keep adding to progressCalls whenever a later test precaches a file.
  void TearDown() override {
    SetMaxCacheSize(67108864);
    StreamProgressCallback = nullptr;
  }
  TempFolder folder_;
};

// Both handles must be null as well, because a buffer alone would not show that the stream stopped
// using the disk.
bool HeldInMemory(const StreamFile* s) { return s->memory != nullptr && s->file == nullptr && s->overlapped == nullptr; }

// A precached stream has let go of its file: someone else may now write it.
bool FileIsReleased(const std::string& path) {
  // Share mode 0 asks for sole access, so the open fails while another handle to the file exists.
  // OPEN_EXISTING leaves the contents as they are.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

// Returns void because ASSERT_NE leaves the function with a plain return. A failure ends only this
// helper; the calling test goes on.
void WriteFileOfSize(const std::string& path, uint64_t size) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  Bytes chunk = RandomBytes(kMiB, 51);
  for (uint64_t at = 0; at < size; at += chunk.size()) {
    // The last chunk may be partial: for 64 MiB - 1 the final write is 1048575 bytes.
    DWORD n = DWORD(std::min<uint64_t>(chunk.size(), size - at)), written = 0;
    chunk[0] = uint8_t(at / kMiB);  // each MiB differs from the others
    WriteFile(f, chunk.data(), n, &written, nullptr);
  }
  CloseHandle(f);
}

// The result is cut to the count delivered, so comparing it with the expected bytes also catches a
// short read. The return value is ignored because callers may ask for more than is left.
Bytes ReadRange(StreamFile* s, uint32_t n) {
  Bytes b(n);
  uint32_t got = 0;
  ReadStream(s, b.data(), n, &got);
  b.resize(got);
  return b;
}

TEST_F(StreamFileTest, PrecacheHoldsFilesBelowTheLimitOnly) {
  const std::string path = folder_.path("limit.bin");
  // One byte below the default limit, the largest size that is still cached.
  WriteFileOfSize(path, 64 * kMiB - 1);
  Bytes whole = ReadWholeFile(path);
  for (uint32_t flags : {18u, 26u}) {
    StreamFile* s = OpenStream(path.c_str(), flags);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(HeldInMemory(s)) << flags;
    // Opening has already read the whole file, so the count must be checked before ReadRange
    // issues a read of its own.
    EXPECT_EQ(LastReadCount, 64 * kMiB - 1);
    EXPECT_TRUE(FileIsReleased(path));
    // Asking for ten bytes too many makes data delivered past the end show up as a size mismatch.
    Bytes all = ReadRange(s, uint32_t(whole.size() + 10));
    EXPECT_TRUE(all == whole);
    CloseStream(s);
  }

  // Exactly at the limit: read from disk.
  WriteFileOfSize(path, 64 * kMiB);
  whole = ReadWholeFile(path);
  for (uint32_t flags : {18u, 26u}) {
    StreamFile* s = OpenStream(path.c_str(), flags);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(HeldInMemory(s)) << flags;
    // The stream still has the file open, so the request for sole access is refused.
    EXPECT_FALSE(FileIsReleased(path));
    Bytes all = ReadRange(s, uint32_t(whole.size()));
    EXPECT_TRUE(all == whole);
    CloseStream(s);
  }
}

TEST_F(StreamFileTest, SetMaxCacheSizeMovesTheLimit) {
  const std::string path = folder_.path("small.bin");
  WriteFileOfSize(path, 1000);
  // The comparison is strict: 1000 bytes under a limit of 1000 stay on disk, and under 1001 they
  // are cached. The limit is consulted at open, so it has to be set first.
  SetMaxCacheSize(1000);
  StreamFile* s = OpenStream(path.c_str(), 26);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(HeldInMemory(s));
  CloseStream(s);
  SetMaxCacheSize(1001);
  s = OpenStream(path.c_str(), 26);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(HeldInMemory(s));
  CloseStream(s);
}

// Kept at namespace level because RecordProgress is a free function and gets no context argument.
// A test has to clear the list before it installs the callback.
std::vector<std::pair<uint64_t, uint64_t>> progressCalls;
void RecordProgress(uint64_t position, uint64_t size) { progressCalls.push_back({position, size}); }

TEST_F(StreamFileTest, PrecachingReportsProgressAfterEveryFourMiB) {
  const std::string path = folder_.path("nine.bin");
  WriteFileOfSize(path, 9 * kMiB);
  progressCalls.clear();
  StreamProgressCallback = RecordProgress;
  StreamFile* s = OpenStream(path.c_str(), 26);
  // Unhooked before the ASSERT can leave the test and before the reads below, so only calls made
  // during the open are recorded.
  StreamProgressCallback = nullptr;
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(HeldInMemory(s));
  // Positions are cumulative and come with the total size: two full steps of 4 MiB, then the
  // remaining 1 MiB reported at 9.
  std::vector<std::pair<uint64_t, uint64_t>> expected = {{4 * kMiB, 9 * kMiB}, {8 * kMiB, 9 * kMiB}, {9 * kMiB, 9 * kMiB}};
  EXPECT_EQ(progressCalls, expected);
  EXPECT_EQ(ReadRange(s, uint32_t(9 * kMiB)), ReadWholeFile(path));
  CloseStream(s);
}

TEST_F(StreamFileTest, MissingFilesDoNotOpenWhateverTheLimit) {
  // 5 GiB is more than 32 bits can hold. Even an all-ones 32-bit size would fall below it, so the
  // limit cannot be what stops these opens.
  SetMaxCacheSize(5ull << 30);
  for (uint32_t flags : {2u, 10u, 18u, 26u, 6u, 30u}) {
    EXPECT_EQ(OpenStream(folder_.path("absent.bin").c_str(), flags), nullptr) << flags;
    EXPECT_EQ(OpenStream(folder_.widePath("absent.bin").c_str(), flags), nullptr) << flags;
  }
  // The cast picks the 8-bit overload; a bare nullptr would fit the wide one equally well.
  EXPECT_EQ(OpenStream(static_cast<const char*>(nullptr), 2), nullptr);
}

TEST_F(StreamFileTest, AnEmptyFileCanBePrecached) {
  const std::string path = folder_.path("empty.bin");
  WriteWholeFile(path, Bytes());
  StreamFile* s = OpenStream(path.c_str(), 26);
  ASSERT_NE(s, nullptr);
  // HeldInMemory needs a non-null buffer, so a file of zero bytes must still get one.
  EXPECT_TRUE(HeldInMemory(s));
  uint8_t b;
  // Starts at 5 so that the 0 below proves the call stored a count. The read returns 0 because it
  // delivered less than the one byte asked for.
  uint32_t got = 5;
  EXPECT_EQ(ReadStream(s, &b, 1, &got), 0);
  EXPECT_EQ(got, 0u);
  CloseStream(s);
}

// Writes and reads through each raw back end, with the position each one reports.
TEST_F(StreamFileTest, PlainAndOverlappedFilesWriteAndReadTheSameBytes) {
  // 5243003 bytes: more than one 4 MiB precaching step and no round size, so the last transfer is
  // a partial one.
  Bytes data = RandomBytes(5 * kMiB + 123, 52);
  for (uint32_t writeFlags : {1u, 9u}) {
    const std::string path = folder_.path("raw.bin");
    WriteWholeFile(path, RandomBytes(6 * kMiB, 53));  // longer than what follows: truncated
    StreamFile* w = OpenStream(path.c_str(), writeFlags);
    ASSERT_NE(w, nullptr);
    uint32_t written = 0;
    EXPECT_EQ(WriteStream(w, data.data(), 1000, &written), 1);
    EXPECT_EQ(written, 1000u);
    EXPECT_EQ(TellStream(w), 1000u);
    // Starts at offset 1000, so the asynchronous write has to continue from the position the first
    // write left.
    EXPECT_EQ(WriteStreamAsync(w, data.data() + 1000, uint32_t(data.size() - 1000), &written), 1);
    EXPECT_EQ(written, data.size() - 1000);
    // The wait reports the same count again, and comes before the flush and the position check so
    // that the transfer is complete by then.
    WaitStream(w, &written);
    EXPECT_EQ(written, data.size() - 1000);
    FlushStream(w);
    EXPECT_EQ(TellStream(w), data.size());
    CloseStream(w);
    EXPECT_TRUE(ReadWholeFile(path) == data) << writeFlags;

    for (uint32_t readFlags : {2u, 10u, 18u, 26u}) {
      StreamFile* r = OpenStream(path.c_str(), readFlags);
      ASSERT_NE(r, nullptr);
      Bytes first = ReadRange(r, 10);
      EXPECT_EQ(TellStream(r), 10u) << readFlags;
      uint32_t got = 0;
      // Sized to exactly what is left, so the read is not short and must return 1 in all four
      // modes.
      Bytes rest(data.size() - 10);
      EXPECT_EQ(ReadStreamAsync(r, rest.data(), uint32_t(rest.size()), &got), 1);
      WaitStream(r, &got);
      EXPECT_EQ(got, data.size() - 10) << readFlags;
      rest.resize(got);
      first.insert(first.end(), rest.begin(), rest.end());
      EXPECT_TRUE(first == data) << readFlags;
      EXPECT_EQ(TellStream(r), data.size());
      // At the end nothing more comes (a plain file reports that as a successful empty read).
      int atEnd = ReadStreamAsync(r, rest.data(), 1, &got);
      EXPECT_EQ(got, 0u) << readFlags;
      if (readFlags != 2) {
        EXPECT_EQ(atEnd, 0) << readFlags;
      }
      CloseStream(r);
    }
  }
}

TEST_F(StreamFileTest, ReadsOfNothingSucceedAndPrecachedCopiesAreNeverWritten) {
  const std::string path = folder_.path("n.bin");
  WriteWholeFile(path, RandomBytes(100, 54));
  StreamFile* overlapped = OpenStream(path.c_str(), 10);
  ASSERT_NE(overlapped, nullptr);
  uint32_t got = 3;
  // A null buffer is accepted when nothing is asked for. The result is 1 because the full count of
  // zero was delivered.
  EXPECT_EQ(ReadStream(overlapped, nullptr, 0, &got), 1);
  EXPECT_EQ(got, 0u);
  CloseStream(overlapped);

  StreamFile* cached = OpenStream(path.c_str(), 18);
  ASSERT_NE(cached, nullptr);
  uint32_t written = 8;
  // The refused write must also reset the count, here from 8 to 0.
  EXPECT_EQ(WriteStream(cached, "x", 1, &written), 0);
  EXPECT_EQ(written, 0u);
  uint8_t buffer[200];
  // The file has 100 bytes: the first read gets 60, the second gets the last 40 and returns 0 for
  // being short, and the third gets nothing.
  EXPECT_EQ(ReadStream(cached, buffer, 60, &got), 1);
  EXPECT_EQ(ReadStream(cached, buffer, 60, &got), 0);
  EXPECT_EQ(got, 40u);
  EXPECT_EQ(ReadStream(cached, buffer, 60, &got), 0);
  EXPECT_EQ(got, 0u);
  CloseStream(cached);
}

}  // namespace
