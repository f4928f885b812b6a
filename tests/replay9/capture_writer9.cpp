/*
 * Builds a capture by hand in three compressed streams, where index 0 takes commands, 1 buffer
 * data and 2 texels. startDevice comes before other objects are created, since it resets the id
 * counter that later records depend on. Buffer bytes and texels travel apart from their commands,
 * so they must be appended in the order in which playback consumes them.
 */
#include "capture_writer9.h"

#include "typed_io.h"

namespace {
// The capture library's flags: the command stream in small blocks, the others in large ones.
constexpr uint32_t CommandWriteFlags = STREAM_WRITE | STREAM_COMPRESSED | STREAM_OVERLAPPED | STREAM_PRECACHE;
constexpr uint32_t DataWriteFlags = STREAM_WRITE | STREAM_COMPRESSED | STREAM_OVERLAPPED;
}  // namespace

CaptureWriter9::CaptureWriter9(const std::string& folder) {
  streams_[0] = OpenStream((folder + "\\comstream.rbq").c_str(), CommandWriteFlags);
  streams_[1] = OpenStream((folder + "\\bufstream.rbq").c_str(), DataWriteFlags);
  streams_[2] = OpenStream((folder + "\\texstream.rbq").c_str(), DataWriteFlags);
}

CaptureWriter9::~CaptureWriter9() { close(); }

void CaptureWriter9::close() {
  // The reference lets the loop null the member itself, so the destructor after an explicit close
  // finds nothing left to close.
  for (StreamFile*& s : streams_) {
    if (s) CloseStream(s);
    s = nullptr;
  }
}

void CaptureWriter9::startDevice(bool depthBuffer) {
  record(0, Direct3DCreate9Payload{32});
  // record does not advance the counter, so it is set by hand: create below then returns 2, which
  // is Device, and leaves 3 for the next object.
  nextId_ = Direct3D + 1;
  CreateDevicePayload9 device;
  device.Adapter = 0;
  device.DeviceType = 1;        // D3DDEVTYPE_HAL
  device.BehaviorFlags = 0x20;  // D3DCREATE_SOFTWARE_VERTEXPROCESSING
  device.Present.BackBufferWidth = 64;
  device.Present.BackBufferHeight = 64;
  device.Present.BackBufferFormat = 22;  // D3DFMT_X8R8G8B8
  device.Present.BackBufferCount = 1;
  device.Present.SwapEffect = 3;  // D3DSWAPEFFECT_COPY
  device.Present.Windowed = 1;
  device.Present.EnableAutoDepthStencil = depthBuffer ? 1 : 0;
  device.Present.AutoDepthStencilFormat = depthBuffer ? 75 : 0;  // D3DFMT_D24S8
  create(Direct3D, device);
}

void CaptureWriter9::present() {
  record(0, PresentBeginPayload{1000});
  record(Device, PresentPayload{});
  record(0, FrameEndPayload{2000});
}

void CaptureWriter9::header(uint32_t id, uint16_t code) {
  WriteU32(streams_[0], id);
  WriteU16(streams_[0], code);
}

void CaptureWriter9::bufferBytes(const std::vector<uint8_t>& bytes) {
  // An empty vector may have a null data pointer, so nothing is written for it.
  if (!bytes.empty()) WriteBytes(streams_[1], bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void CaptureWriter9::texels(const std::vector<uint8_t>& bytes) {
  if (!bytes.empty()) WriteBytes(streams_[2], bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void CaptureWriter9::commandU32(uint32_t value) { WriteU32(streams_[0], value); }
