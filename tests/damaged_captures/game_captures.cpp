/*
 * Produces captures by running the replay games, then gives tests the means to decode a stream,
 * write it back with a chosen block boundary and locate places to damage. BlockOffsets works on
 * the raw file bytes, AfterFrameEnd on decoded bytes, so their offsets are not interchangeable.
 */
#include "game_captures.h"

#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include "stream_file.h"
#include "test_files.h"
#include "test_process.h"

const char* const kStreamNames[3] = {"comstream.rbq", "bufstream.rbq", "texstream.rbq"};

const char* ApiName(Api api) { return api == Api::D3D8 ? "d3d8" : "d3d9"; }

const std::string& GameCapture(Api api) {
  // Static ownership keeps each folder, and the returned path reference, alive until the process
  // exits.
  static std::unique_ptr<TempFolder> folders[2];
  std::unique_ptr<TempFolder>& folder = folders[api == Api::D3D8 ? 0 : 1];
  if (folder) return folder->path();
  folder.reset(new TempFolder(std::string("capture_") + ApiName(api)));
  const std::string bin = BuildBinFolder();
  const std::string game = bin + (api == Api::D3D8 ? "\\replay8_game.exe" : "\\replay9_game.exe");
  const int exitCode = RunAndWait(game, "\"" + bin + "\\Tamsel.dll\" 6", folder->path());
  EXPECT_EQ(exitCode, 0) << "capture of " << game;
  return folder->path();
}

Bytes ReadFileBytes(const std::string& path) {
  const std::string text = ReadWholeFile(path);
  return Bytes(text.begin(), text.end());
}

bool WriteFileBytes(const std::string& path, const Bytes& bytes) {
  return WriteWholeFile(path, std::string(bytes.begin(), bytes.end()));
}

Bytes DecodedStream(const std::string& path) {
  Bytes bytes;
  // EXPECT rather than ASSERT, because ASSERT needs a function returning void; the caller still
  // gets a vector after a failure.
  EXPECT_TRUE(ReadWholeStream(path, &bytes)) << path;
  return bytes;
}

bool WriteStreamFlushedAt(const std::string& path, const Bytes& bytes, size_t flushAt) {
  const bool command = path.find("comstream") != std::string::npos;
  // The capture library's flags: small blocks for the command stream.
  const uint32_t flags = STREAM_WRITE | STREAM_COMPRESSED | STREAM_OVERLAPPED | (command ? STREAM_PRECACHE : 0);
  StreamFile* stream = OpenStream(path.c_str(), flags);
  if (!stream) return false;
  // Clamping lets a caller pass the full size or more, which puts everything before the flush and
  // skips the second write.
  flushAt = std::min(flushAt, bytes.size());
  uint32_t first = 0, rest = 0;
  if (flushAt) WriteStream(stream, bytes.data(), static_cast<uint32_t>(flushAt), &first);
  FlushStream(stream);
  if (bytes.size() > flushAt)
    WriteStream(stream, bytes.data() + flushAt, static_cast<uint32_t>(bytes.size() - flushAt), &rest);
  CloseStream(stream);
  // Both counts start at 0, so a write that stored too little makes the sum fall short and the
  // result false.
  return first + rest == bytes.size();
}

std::vector<size_t> BlockOffsets(const Bytes& file) {
  std::vector<size_t> offsets;
  size_t at = 15;
  while (at + 4 <= file.size()) {
    uint32_t length = 0;
    memcpy(&length, &file[at], 4);
    // A zero length, or a block reaching past the end of the file, ends the walk. With length 100
    // at offset 15, the next length word is at 15 + 4 + 100 = 119.
    if (length == 0 || at + 4 + length > file.size()) break;
    offsets.push_back(at);
    at += 4 + length;
  }
  return offsets;
}

size_t AfterFrameEnd(const Bytes& commands, int n) {
  // Object 0, global code 3, then the u64 timestamp.
  const uint8_t header[6] = {0, 0, 0, 0, 3, 0};
  auto at = commands.begin();
  for (int k = 0; k < n; ++k) {
    at = std::search(at, commands.end(), header, header + 6);
    if (at == commands.end()) return 0;
    // Steps over the 6 header bytes and the 8-byte timestamp, so a header found at 100 gives 114,
    // where the next search starts.
    at += 6 + 8;
  }
  return static_cast<size_t>(at - commands.begin());
}
