#include "synthetic_capture.h"

#include <vector>
#include <windows.h>
#include "records/global_payloads.h"
#include "test_files.h"
#include "typed_io.h"

SyntheticCapture::SyntheticCapture(const std::wstring& folder) : folder_(folder) {
  MakeFolders(folder);
  // The capture library's flags: the command stream in 32 KiB blocks, the others in 64 KiB.
  streams_[0] = OpenStream((folder + L"\\comstream.rbq").c_str(), 29);
  streams_[1] = OpenStream((folder + L"\\bufstream.rbq").c_str(), 13);
  streams_[2] = OpenStream((folder + L"\\texstream.rbq").c_str(), 13);
}

SyntheticCapture::~SyntheticCapture() { close(); }

void SyntheticCapture::close() {
  for (StreamFile*& s : streams_) {
    if (s) CloseStream(s);
    s = nullptr;
  }
}

void SyntheticCapture::timerFrequency(uint64_t frequency) {
  TimerFrequencyPayload p;
  p.Frequency = frequency;
  WriteRecord(streams_, 0, p);
}

void SyntheticCapture::frameEnd(uint64_t time) {
  FrameEndPayload p;
  p.Time = time;
  WriteRecord(streams_, 0, p);
}

void SyntheticCapture::presentBegin(uint64_t time) {
  PresentBeginPayload p;
  p.Time = time;
  WriteRecord(streams_, 0, p);
}

void SyntheticCapture::markerOn(uint64_t time) {
  MarkerOnPayload p;
  p.Time = time;
  WriteRecord(streams_, 0, p);
}

void SyntheticCapture::markerOff(uint64_t time) {
  MarkerOffPayload p;
  p.Time = time;
  WriteRecord(streams_, 0, p);
}

void SyntheticCapture::direct3DCreate8(uint32_t sdkVersion) {
  Direct3DCreate8Payload p;
  p.SDKVersion = sdkVersion;
  WriteRecord(streams_, 0, p);
}

void SyntheticCapture::direct3DCreate9(uint32_t sdkVersion) {
  Direct3DCreate9Payload p;
  p.SDKVersion = sdkVersion;
  WriteRecord(streams_, 0, p);
}

void SyntheticCapture::destroyObject(uint32_t id) {
  DestroyObjectPayload p;
  p.ObjectId = id;
  WriteRecord(streams_, 0, p);
}

void SyntheticCapture::createObject(const void* interfaceId16) {
  CreateObjectPayload p;
  p.InterfaceId = interfaceId16;
  WriteRecord(streams_, 0, p);
}

void SyntheticCapture::header(uint32_t objectId, uint16_t code) {
  WriteU32(streams_[0], objectId);
  WriteU16(streams_[0], code);
}

void SyntheticCapture::commandBytes(const void* bytes, uint32_t count) { WriteBytes(streams_[0], bytes, count); }

uint64_t SyntheticCapture::commandPosition() { return TellStream(streams_[0]); }

void SyntheticCapture::fillBufferStream(uint64_t bytes, uint32_t seed) {
  std::vector<uint32_t> chunk(1 << 18);
  uint32_t state = seed | 1;
  while (bytes > 0) {
    for (uint32_t& word : chunk) {  // xorshift: no runs for the compressor to find
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      word = state;
    }
    uint32_t n = static_cast<uint32_t>(bytes < chunk.size() * 4 ? bytes : chunk.size() * 4);
    WriteBytes(streams_[1], chunk.data(), n);
    bytes -= n;
  }
}
