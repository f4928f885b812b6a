/*
 * Gives tests stream files in a temporary folder named after the process id, so that parallel runs
 * do not collide, and deletes each file before and after use.
 */
#include "temp_stream.h"

#include <windows.h>
#include <gtest/gtest.h>
#include "typed_io.h"

namespace {
const std::string& folder() {
  static const std::string path = [] {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string p = std::string(temp) + "stream_core_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(p.c_str(), nullptr);
    return p;
  }();
  return path;
}
}  // namespace

TempStream::TempStream(const std::string& name) : path_(folder() + "\\" + name) { DeleteFileA(path_.c_str()); }

TempStream::~TempStream() { DeleteFileA(path_.c_str()); }

void TempStream::write(const Bytes& bytes) const {
  StreamFile* s = openWriter();
  ASSERT_NE(s, nullptr) << path_;
  if (!bytes.empty()) WriteBytes(s, bytes.data(), static_cast<uint32_t>(bytes.size()));
  CloseStream(s);
}

Bytes TempStream::readAll() const {
  Bytes all;
  StreamFile* s = openReader();
  EXPECT_NE(s, nullptr) << path_;
  // ASSERT_NE needs a void function, so here the early return is written out.
  if (!s) return all;
  uint8_t chunk[4096];
  for (;;) {
    uint32_t got = 0;
    ReadStream(s, chunk, sizeof chunk, &got);
    all.insert(all.end(), chunk, chunk + got);
    // A short read marks the end; a stream of exactly 4096 bytes takes a second read that gets 0.
    if (got < sizeof chunk) break;
  }
  CloseStream(s);
  return all;
}
