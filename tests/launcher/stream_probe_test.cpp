// What the settings dialog shows for a folder: stream files of real sizes on disk, missing,
// locked or not files at all, and the state of the controls that follows from them.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "stream_probe.h"
#include "temp_folder.h"

namespace {

constexpr uint64_t kMiB = 1048576;
// Marks a file that is not to be made, so a present file of 0 bytes can still be told from an
// absent one.
constexpr uint64_t kMissing = ~0ull;

// `sizes` and `texts` are indexed by StreamKind; the rows fill them in the order command, buffer,
// texture stream.
struct FolderCase {
  const char* what;
  std::array<uint64_t, kStreamKinds> sizes;  // kMissing: no such file
  std::array<const wchar_t*, kStreamKinds> texts;
  bool comTicked;
  bool canPlay;
};

TEST(StreamFolder, SizesTicksAndPlayFollowTheFilesOnDisk) {
  // Sizes show as whole MiB, rounded down: 7 MiB + 1 byte reads 7, and 1 MiB - 1 byte reads 0. The
  // rows at 128 MiB and one byte more show the same text but differ in the tick, so the tick must
  // follow the byte count. The buffer stream of 5 * 1024 = 5120 MiB comes out wrong if a size is
  // cut to 32 bits.
  const FolderCase cases[] = {
      {"all three small", {4096, 3000, 10}, {L"0", L"0", L"0"}, true, true},
      {"command stream of exactly 128 MiB", {128 * kMiB, 5 * kMiB, 7 * kMiB + 1}, {L"128", L"5", L"7"}, true, true},
      {"command stream one byte over 128 MiB", {128 * kMiB + 1, 0, 0}, {L"128", L"0", L"0"}, false, true},
      {"only the texture stream missing", {2 * kMiB, kMiB - 1, kMissing}, {L"2", L"0", L"???"}, true, false},
      {"only the command stream missing", {kMissing, 10, 10}, {L"???", L"0", L"0"}, false, false},
      {"empty folder", {kMissing, kMissing, kMissing}, {L"???", L"???", L"???"}, false, false},
      {"a buffer stream beyond 4 GiB", {1, 5 * 1024 * kMiB + 3, 1}, {L"0", L"5120", L"0"}, true, true},
  };
  for (const FolderCase& c : cases) {
    // A folder per row, so that a stream marked missing is not found among an earlier row's files.
    TempFolder folder;
    for (int kind = 0; kind < kStreamKinds; ++kind)
      if (c.sizes[kind] != kMissing) folder.MakeFile(StreamFileName(StreamKind(kind)), c.sizes[kind]);

    FolderProbe probe = ProbeStreamFolder(folder.Path());
    for (int kind = 0; kind < kStreamKinds; ++kind) {
      bool present = c.sizes[kind] != kMissing;
      EXPECT_EQ(probe[kind].opened, present) << c.what << ", stream " << kind;
      EXPECT_EQ(probe[kind].size, present ? c.sizes[kind] : 0) << c.what << ", stream " << kind;
      EXPECT_EQ(StreamSizeText(probe[kind]), c.texts[kind]) << c.what << ", stream " << kind;
    }
    // Only the command stream is ever expected ticked by itself; the other two stay unticked even
    // at 0 bytes.
    EXPECT_EQ(TickedWhenChosen(kComStream, probe[kComStream]), c.comTicked) << c.what;
    EXPECT_FALSE(TickedWhenChosen(kBufStream, probe[kBufStream])) << c.what;
    EXPECT_FALSE(TickedWhenChosen(kTexStream, probe[kTexStream])) << c.what;
    // Playing needs all three streams present. Size plays no part: the row over 128 MiB can still
    // play.
    EXPECT_EQ(FolderCanPlay(probe), c.canPlay) << c.what;
  }
}

TEST(StreamFolder, FilesThatDoNotOpenCountAsMissing) {
  TempFolder folder;
  folder.MakeFile(L"comstream.rbq", 100);
  folder.MakeFile(L"bufstream.rbq", 200);
  folder.MakeFile(L"texstream.rbq", 300);
  auto open = [&](const wchar_t* name, DWORD access, DWORD sharing) {
    return CreateFileW((folder.Path() + L"\\" + name).c_str(), access, sharing, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  // A file that another program holds without sharing.
  HANDLE locked = open(L"bufstream.rbq", GENERIC_READ | GENERIC_WRITE, 0);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  // A file still being written, shared for reading only, as by a capture in progress.
  HANDLE writing = open(L"texstream.rbq", GENERIC_WRITE, FILE_SHARE_READ);
  // Reading is shared, yet the probe must fail: Windows refuses an open that does not itself share
  // writing while a write handle exists. A probe that passed FILE_SHARE_WRITE would get in and
  // break the check below.
  ASSERT_NE(writing, INVALID_HANDLE_VALUE);
  // A reader that shares reading does not get in the way.
  HANDLE reading = open(L"comstream.rbq", GENERIC_READ, FILE_SHARE_READ);
  ASSERT_NE(reading, INVALID_HANDLE_VALUE);

  FolderProbe probe = ProbeStreamFolder(folder.Path());
  // Closed before the second probe and before `folder` goes: DeleteFileW fails on a file whose
  // open handle does not share deletion.
  CloseHandle(locked);
  CloseHandle(writing);
  CloseHandle(reading);
  EXPECT_TRUE(probe[kComStream].opened);
  EXPECT_EQ(probe[kComStream].size, 100u);
  EXPECT_FALSE(probe[kBufStream].opened);
  EXPECT_EQ(probe[kBufStream].size, 0u);
  EXPECT_FALSE(probe[kTexStream].opened);
  EXPECT_EQ(probe[kTexStream].size, 0u);
  EXPECT_FALSE(FolderCanPlay(probe));

  // Once the other programs let go, the files count again.
  probe = ProbeStreamFolder(folder.Path());
  EXPECT_TRUE(probe[kBufStream].opened);
  EXPECT_TRUE(probe[kTexStream].opened);
  EXPECT_EQ(probe[kTexStream].size, 300u);

  // A folder where a file should be.
  ASSERT_TRUE(DeleteFileW((folder.Path() + L"\\texstream.rbq").c_str()));
  ASSERT_TRUE(CreateDirectoryW((folder.Path() + L"\\texstream.rbq").c_str(), nullptr));
  // CreateFileW opens a directory only with FILE_FLAG_BACKUP_SEMANTICS, so an open with ordinary
  // flags fails here.
  EXPECT_FALSE(ProbeStreamFolder(folder.Path())[kTexStream].opened);
}

TEST(StreamFolder, ProbingLeavesTheFilesFreeAndUnchanged) {
  TempFolder folder;
  folder.MakeFile(L"comstream.rbq", 12345);
  ProbeStreamFolder(folder.Path());
  // No handle left open: the file can be opened without sharing and deleted.
  HANDLE file = CreateFileW((folder.Path() + L"\\comstream.rbq").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size;
  ASSERT_TRUE(GetFileSizeEx(file, &size));
  EXPECT_EQ(size.QuadPart, 12345);
  // This handle shares nothing, so the deletion below would fail while it is open.
  CloseHandle(file);
  EXPECT_TRUE(DeleteFileW((folder.Path() + L"\\comstream.rbq").c_str()));
}

TEST(StreamFolder, PathsAreThoseThePlayerForms) {
  const struct {
    const wchar_t* folder;
    StreamKind kind;
    const wchar_t* path;
  } cases[] = {
      {L"D:\\caps", kComStream, L"D:\\caps\\comstream.rbq"},
      {L"D:\\caps", kBufStream, L"D:\\caps\\bufstream.rbq"},
      {L"D:\\caps", kTexStream, L"D:\\caps\\texstream.rbq"},
      {L"C:\\", kComStream, L"C:\\comstream.rbq"},
      {L"C:\\My Captures\\", kTexStream, L"C:\\My Captures\\texstream.rbq"},
  };
  for (const auto& c : cases) EXPECT_EQ(StreamFilePath(c.folder, c.kind), c.path) << c.folder;
}

TEST(StreamFolder, TotalAddsTheTickedStreamsOnly) {
  // The last size is 2^32, which 32-bit arithmetic would turn into 0. All three make 4099 MiB and
  // 4101 bytes, shown as 4099.
  const std::array<uint64_t, kStreamKinds> sizes = {4096, 3 * kMiB + 5, 4294967296ull};
  const struct {
    std::array<bool, kStreamKinds> ticked;
    uint64_t total;
    const wchar_t* text;
  } cases[] = {
      {{false, false, false}, 0, L"0"},
      {{true, false, false}, 4096, L"0"},
      {{true, true, false}, 4096 + 3 * kMiB + 5, L"3"},
      {{false, false, true}, 4294967296ull, L"4096"},
      {{true, true, true}, 4096 + 3 * kMiB + 5 + 4294967296ull, L"4099"},
  };
  for (const auto& c : cases) {
    uint64_t total = TickedTotal(sizes, c.ticked);
    EXPECT_EQ(total, c.total);
    EXPECT_EQ(WholeMegabytes(total), c.text);
  }
}

TEST(StreamFolder, ChosenFileGivesItsFolder) {
  const struct {
    const wchar_t* chosen;
    const wchar_t* folder;
  } cases[] = {
      {L"D:\\caps\\bufstream.rbq", L"D:\\caps"},
      {L"C:\\My Captures\\run 1\\texstream.rbq", L"C:\\My Captures\\run 1"},
      {L"C:\\comstream.rbq", L"C:"},
      {L"comstream.rbq", L""},
  };
  // The path is cut before its last backslash, so a file in the root gives C: and a bare name
  // gives an empty folder.
  for (const auto& c : cases) EXPECT_EQ(FolderOfChosenFile(c.chosen), c.folder) << c.chosen;
}

}  // namespace
