// The three stream files of a made-up capture, written with the stream library's own writers
// so that Korvel reads exactly what a capture would leave on disk.
#pragma once
#include <cstdint>
#include <string>
#include "stream_file.h"

class SyntheticCapture {
 public:
  // Creates folder (and its parents) when missing and opens the three streams for writing.
  explicit SyntheticCapture(const std::wstring& folder);
  ~SyntheticCapture();  // closes whatever is still open
  SyntheticCapture(const SyntheticCapture&) = delete;
  SyntheticCapture& operator=(const SyntheticCapture&) = delete;

  bool opened() const { return streams_[0] && streams_[1] && streams_[2]; }

  // Global records on object 0.
  void timerFrequency(uint64_t frequency);
  void frameEnd(uint64_t time);
  void presentBegin(uint64_t time);
  void markerOn(uint64_t time);
  void markerOff(uint64_t time);
  void direct3DCreate8(uint32_t sdkVersion);
  void direct3DCreate9(uint32_t sdkVersion);
  void destroyObject(uint32_t id);
  void createObject(const void* interfaceId16);
  // A bare record header: codes nobody writes, records on ids that do not exist.
  void header(uint32_t objectId, uint16_t code);
  void commandBytes(const void* bytes, uint32_t count);

  // Offset of the next byte of the command stream.
  uint64_t commandPosition();

  // Bytes that compress badly, so that the file on disk is about as large as the stream.
  void fillBufferStream(uint64_t bytes, uint32_t seed);

  void close();  // writes the last blocks

  const std::wstring& folder() const { return folder_; }

 private:
  std::wstring folder_;
  StreamFile* streams_[3] = {nullptr, nullptr, nullptr};
};
