// A capture's command and buffer streams as real compressed files in a private folder: written
// the way the capture library opens them, read back the way the player and the dumper do.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "stream_file.h"
#include "test_files.h"

using Bytes = std::vector<uint8_t>;

class RecordFiles {
 public:
  RecordFiles();
  ~RecordFiles();
  RecordFiles(const RecordFiles&) = delete;
  RecordFiles& operator=(const RecordFiles&) = delete;

  // Command stream with flags 29, buffer stream with 13, 8-bit names; no texture stream.
  StreamFile* const* openForWriting();
  // Command stream with flags 30, buffer stream with 14, wide names. Without the buffer
  // stream the array is what the dumper passes.
  StreamFile* const* openForReading(bool withBufferStream = true);
  void close();  // closes whatever is open

  // The decompressed content of each stream (the streams must be closed).
  Bytes commandBytes();
  Bytes bufferBytes();
  // Replaces the command stream (and the buffer stream) by one holding exactly these bytes.
  void rewrite(const Bytes& command, const Bytes& buffer);

 private:
  std::string path(const char* name) const;
  std::wstring widePath(const char* name) const;
  Bytes wholeStream(const char* name);
  TempFolder folder_;
  StreamFile* streams_[3] = {nullptr, nullptr, nullptr};
};

// Little-endian byte builder for expected records.
class ByteList {
 public:
  ByteList& u8(uint32_t v) { return put(v, 1); }
  ByteList& u16(uint32_t v) { return put(v, 2); }
  ByteList& u32(uint32_t v) { return put(v, 4); }
  ByteList& u64(uint64_t v) { return put(v, 8); }
  ByteList& f32(float v);
  ByteList& header(uint32_t id, uint16_t code) { return u32(id).u16(code); }
  ByteList& fill(uint32_t n, uint8_t value) { bytes_.insert(bytes_.end(), n, value); return *this; }
  ByteList& append(const void* p, uint32_t n);
  ByteList& append(const Bytes& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); return *this; }
  operator const Bytes&() const { return bytes_; }
  const Bytes& bytes() const { return bytes_; }

 private:
  ByteList& put(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Bytes bytes_;
};

// Deterministic, non-repeating test bytes.
Bytes Pattern(uint32_t n, uint32_t seed);
