/*
 * Appends records to the three stream files of a capture. The global-record methods go through
 * WriteGlobal, which sets one payload field and passes it to WriteRecord on object 0. header and
 * commandBytes bypass the payload types and put raw bytes in the command stream, while
 * fillBufferStream touches the buffer stream alone. The methods share streams_ and do not test it
 * for null, so a caller checks opened() first and writes nothing after close().
 */
#include "synthetic_capture.h"

#include <vector>
#include <windows.h>
#include "records/global_payloads.h"
#include "test_files.h"
#include "typed_io.h"

namespace {
// A global record (object 0) whose payload has the one field `field`.
template <class Payload, class Field, class Value>
void WriteGlobal(StreamFile* const* streams, Field Payload::*field, Value value) {
  Payload p;
  p.*field = value;
  WriteRecord(streams, 0, p);
}
}  // namespace

SyntheticCapture::SyntheticCapture(const std::wstring& folder) : folder_(folder) {
  MakeFolders(folder);
  // The capture library's flags: the command stream in 32 KiB blocks, the others in 64 KiB.
  streams_[0] = OpenStream((folder + L"\\comstream.rbq").c_str(), 29);
  streams_[1] = OpenStream((folder + L"\\bufstream.rbq").c_str(), 13);
  streams_[2] = OpenStream((folder + L"\\texstream.rbq").c_str(), 13);
}

SyntheticCapture::~SyntheticCapture() { close(); }

void SyntheticCapture::close() {
  // Taking each handle by reference lets the loop null it, so the destructor can call close()
  // again after an explicit call without closing a stream twice.
  for (StreamFile*& s : streams_) {
    if (s) CloseStream(s);
    s = nullptr;
  }
}

void SyntheticCapture::timerFrequency(uint64_t frequency) {
  WriteGlobal(streams_, &TimerFrequencyPayload::Frequency, frequency);
}
void SyntheticCapture::frameEnd(uint64_t time) { WriteGlobal(streams_, &FrameEndPayload::Time, time); }
void SyntheticCapture::presentBegin(uint64_t time) { WriteGlobal(streams_, &PresentBeginPayload::Time, time); }
void SyntheticCapture::markerOn(uint64_t time) { WriteGlobal(streams_, &MarkerOnPayload::Time, time); }
void SyntheticCapture::markerOff(uint64_t time) { WriteGlobal(streams_, &MarkerOffPayload::Time, time); }
void SyntheticCapture::direct3DCreate8(uint32_t sdkVersion) {
  WriteGlobal(streams_, &Direct3DCreate8Payload::SDKVersion, sdkVersion);
}
void SyntheticCapture::direct3DCreate9(uint32_t sdkVersion) {
  WriteGlobal(streams_, &Direct3DCreate9Payload::SDKVersion, sdkVersion);
}
void SyntheticCapture::destroyObject(uint32_t id) { WriteGlobal(streams_, &DestroyObjectPayload::ObjectId, id); }
void SyntheticCapture::createObject(const void* interfaceId16) {
  WriteGlobal(streams_, &CreateObjectPayload::InterfaceId, interfaceId16);
}

void SyntheticCapture::header(uint32_t objectId, uint16_t code) {
  WriteU32(streams_[0], objectId);
  WriteU16(streams_[0], code);
}

void SyntheticCapture::commandBytes(const void* bytes, uint32_t count) { WriteBytes(streams_[0], bytes, count); }

uint64_t SyntheticCapture::commandPosition() { return TellStream(streams_[0]); }

void SyntheticCapture::fillBufferStream(uint64_t bytes, uint32_t seed) {
  std::vector<uint32_t> chunk(1 << 18);
  // An xorshift state of zero would stay zero, so the low bit is forced on. Seeds 12344 and 12345
  // therefore give the same bytes.
  uint32_t state = seed | 1;
  while (bytes > 0) {
    for (uint32_t& word : chunk) {  // xorshift: no runs for the compressor to find
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      word = state;
    }
    // The chunk is 2^18 words, or 1 MiB. The minimum is taken before narrowing, so a 64-bit count
    // cannot be cut: 2.5 MiB goes out as 1, 1 and 0.5 MiB.
    uint32_t n = static_cast<uint32_t>(bytes < chunk.size() * 4 ? bytes : chunk.size() * 4);
    WriteBytes(streams_[1], chunk.data(), n);
    bytes -= n;
  }
}
