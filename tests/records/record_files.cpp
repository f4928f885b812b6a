/*
 * Keeps a test's command and buffer streams as two files in one folder and opens them as a pair,
 * the command stream at index 0. Writing uses narrow paths and write flags, reading uses wide
 * paths and read flags. Opening a pair first closes the previous one, so the stream pointers
 * handed out last only until the next open or close. ByteList and Pattern supply bytes to put into
 * the streams.
 */
#include "record_files.h"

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

RecordFiles::RecordFiles() : folder_("rbq_records") {}

RecordFiles::~RecordFiles() { close(); }

std::string RecordFiles::path(const char* name) const { return folder_.file(name); }

std::wstring RecordFiles::widePath(const char* name) const {
  // Each char becomes one wchar_t without decoding, which suits ASCII paths.
  std::string p = path(name);
  return std::wstring(p.begin(), p.end());
}

StreamFile* const* RecordFiles::openForWriting() {
  close();
  streams_[0] = OpenStream(path(CommandName).c_str(), CaptureCommandFlags);
  streams_[1] = OpenStream(path(BufferName).c_str(), CaptureBufferFlags);
  // If one stream fails to open the caller gets null, while the other stays in streams_ until
  // close() releases it.
  return streams_[0] && streams_[1] ? streams_ : nullptr;
}

StreamFile* const* RecordFiles::openForReading(bool withBufferStream) {
  close();
  streams_[0] = OpenStream(widePath(CommandName).c_str(), PlayerCommandFlags);
  if (withBufferStream) streams_[1] = OpenStream(widePath(BufferName).c_str(), PlayerBufferFlags);
  // A buffer stream that was not asked for stays null in slot 1 and does not count as a failure.
  return streams_[0] && (streams_[1] || !withBufferStream) ? streams_ : nullptr;
}

void RecordFiles::close() {
  for (StreamFile*& s : streams_) {
    if (s) CloseStream(s);
    // Clearing the slot lets close() run again, as from the destructor, without closing a stream
    // twice.
    s = nullptr;
  }
}

Bytes RecordFiles::wholeStream(const char* name) {
  Bytes all;
  ReadWholeStream(widePath(name), &all);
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
    // Each byte depends only on the seed and its position, so a shorter pattern is the start of a
    // longer one with the same seed.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    out[i] = static_cast<uint8_t>(state);
  }
  return out;
}
