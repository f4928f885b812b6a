// Real stream files on disk for the core tests: each lives in a per-process temporary folder
// and is deleted with its object.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "stream_file.h"

using Bytes = std::vector<uint8_t>;

// Flags of the capture library's data streams and of the player's default reader.
constexpr uint32_t CaptureWriteFlags = STREAM_WRITE | STREAM_COMPRESSED | STREAM_OVERLAPPED;  // 13
constexpr uint32_t PlayerReadFlags = STREAM_READ | STREAM_COMPRESSED | STREAM_OVERLAPPED;     // 14
constexpr uint32_t PlayerCachedReadFlags = PlayerReadFlags | STREAM_PRECACHE;                 // 30

class TempStream {
 public:
  explicit TempStream(const std::string& name);
  ~TempStream();
  TempStream(const TempStream&) = delete;
  TempStream& operator=(const TempStream&) = delete;

  const std::string& path() const { return path_; }
  StreamFile* openWriter() const { return OpenStream(path_.c_str(), CaptureWriteFlags); }
  StreamFile* openReader(uint32_t flags = PlayerReadFlags) const { return OpenStream(path_.c_str(), flags); }
  void write(const Bytes& bytes) const;  // the whole stream content, through WriteBytes
  Bytes readAll() const;                 // every byte the stream decodes to

 private:
  std::string path_;
};

// Closes a stream at the end of a scope.
struct StreamCloser {
  StreamFile* stream;
  ~StreamCloser() { if (stream) CloseStream(stream); }
};
