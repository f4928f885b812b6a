#include "record_files.h"

#include <windows.h>
#include <cstring>
#include "typed_io.h"

namespace {
constexpr const char* CommandName = "comstream.rbq";
constexpr const char* BufferName = "bufstream.rbq";
constexpr uint32_t CaptureCommandFlags = STREAM_WRITE | STREAM_COMPRESSED | STREAM_OVERLAPPED | STREAM_PRECACHE;
constexpr uint32_t CaptureBufferFlags = STREAM_WRITE | STREAM_COMPRESSED | STREAM_OVERLAPPED;
constexpr uint32_t PlayerCommandFlags = STREAM_READ | STREAM_COMPRESSED | STREAM_OVERLAPPED | STREAM_PRECACHE;
constexpr uint32_t PlayerBufferFlags = STREAM_READ | STREAM_COMPRESSED | STREAM_OVERLAPPED;
}  // namespace

RecordFiles::RecordFiles() {
  static int counter = 0;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  folder_ = std::string(temp) + "rbq_records_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(counter++);
  CreateDirectoryA(folder_.c_str(), nullptr);
}

RecordFiles::~RecordFiles() {
  close();
  DeleteFileA(path(CommandName).c_str());
  DeleteFileA(path(BufferName).c_str());
  RemoveDirectoryA(folder_.c_str());
}

std::string RecordFiles::path(const char* name) const { return folder_ + "\\" + name; }

std::wstring RecordFiles::widePath(const char* name) const {
  std::string p = path(name);
  return std::wstring(p.begin(), p.end());
}

StreamFile* const* RecordFiles::openForWriting() {
  close();
  streams_[0] = OpenStream(path(CommandName).c_str(), CaptureCommandFlags);
  streams_[1] = OpenStream(path(BufferName).c_str(), CaptureBufferFlags);
  return streams_[0] && streams_[1] ? streams_ : nullptr;
}

StreamFile* const* RecordFiles::openForReading(bool withBufferStream) {
  close();
  streams_[0] = OpenStream(widePath(CommandName).c_str(), PlayerCommandFlags);
  if (withBufferStream) streams_[1] = OpenStream(widePath(BufferName).c_str(), PlayerBufferFlags);
  return streams_[0] && (streams_[1] || !withBufferStream) ? streams_ : nullptr;
}

void RecordFiles::close() {
  for (StreamFile*& s : streams_) {
    if (s) CloseStream(s);
    s = nullptr;
  }
}

Bytes RecordFiles::wholeStream(const char* name) {
  Bytes all;
  StreamFile* s = OpenStream(widePath(name).c_str(), STREAM_READ | STREAM_COMPRESSED);
  if (!s) return all;
  uint8_t piece[65536];
  for (;;) {
    uint32_t got = 0;
    ReadStream(s, piece, sizeof(piece), &got);
    all.insert(all.end(), piece, piece + got);
    if (got < sizeof(piece)) break;
  }
  CloseStream(s);
  return all;
}

Bytes RecordFiles::commandBytes() { return wholeStream(CommandName); }
Bytes RecordFiles::bufferBytes() { return wholeStream(BufferName); }

void RecordFiles::rewrite(const Bytes& command, const Bytes& buffer) {
  StreamFile* const* s = openForWriting();
  if (!s) return;
  WriteBytes(s[0], command.data(), static_cast<uint32_t>(command.size()));
  WriteBytes(s[1], buffer.data(), static_cast<uint32_t>(buffer.size()));
  close();
}

ByteList& ByteList::f32(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return u32(bits);
}

ByteList& ByteList::append(const void* p, uint32_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  bytes_.insert(bytes_.end(), b, b + n);
  return *this;
}

Bytes Pattern(uint32_t n, uint32_t seed) {
  Bytes out(n);
  uint32_t state = seed * 2654435761u + 12345u;
  for (uint32_t i = 0; i < n; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    out[i] = static_cast<uint8_t>(state);
  }
  return out;
}
