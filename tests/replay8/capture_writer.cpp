/*
 * Builds small captures by hand in temporary folders. Record headers and fields go to the command
 * stream, while buffer bytes and texels go to streams of their own. Nothing ties the three
 * together here, so the caller writes data in the order in which the records will use it.
 * startDevice sets the id counter and therefore comes before other objects are created, and the
 * streams must be closed before they are read.
 */
#include "capture_writer.h"

#include <windows.h>
#include <cstring>
#include "typed_io.h"

namespace {
// Empties the folder depth first, since RemoveDirectory only removes an empty one. For a folder
// that does not exist both calls fail quietly, so it can run before the first use.
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      // Following these two entries would recurse into the folder itself without end or climb into
      // its parent.
      if (name == "." || name == "..") continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(folder + "\\" + name);
      else
        DeleteFileA((folder + "\\" + name).c_str());
    } while (FindNextFileA(search, &found));
    // An open search keeps the directory in use, so it is closed before the removal.
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

// The capture library's flags: the command stream in small blocks, the others in large ones.
constexpr uint32_t CommandWriteFlags = STREAM_WRITE | STREAM_COMPRESSED | STREAM_OVERLAPPED | STREAM_PRECACHE;
constexpr uint32_t DataWriteFlags = STREAM_WRITE | STREAM_COMPRESSED | STREAM_OVERLAPPED;
}  // namespace

// The process id keeps test programs running at once apart; within one process the name must be
// unique, because a second folder of that name empties the first. GetTempPath already ends in a
// backslash.
TempFolder::TempFolder(const std::string& name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  path_ = std::string(temp) + "replay8_" + std::to_string(GetCurrentProcessId()) + "_" + name;
  RemoveTree(path_);
  CreateDirectoryA(path_.c_str(), nullptr);
}

// Windows does not normally delete a file that is still open, so streams in the folder should be
// closed before this runs.
TempFolder::~TempFolder() { RemoveTree(path_); }

CaptureWriter::CaptureWriter(const std::string& folder) {
  streams_[0] = OpenStream((folder + "\\comstream.rbq").c_str(), CommandWriteFlags);
  streams_[1] = OpenStream((folder + "\\bufstream.rbq").c_str(), DataWriteFlags);
  streams_[2] = OpenStream((folder + "\\texstream.rbq").c_str(), DataWriteFlags);
}

CaptureWriter::~CaptureWriter() { close(); }

void CaptureWriter::close() {
  for (StreamFile*& s : streams_) {
    if (s) CloseStream(s);
    // Cleared so that the destructor does nothing after an explicit close.
    s = nullptr;
  }
}

void CaptureWriter::startDevice(uint32_t width, uint32_t height) {
  record(0, Direct3DCreate8Payload{220});
  // The first record goes through record(), not create(), so the counter is set by hand to the id
  // after the Direct3D object's.
  nextId_ = Direct3D + 1;
  CreateDevicePayload8 device;
  device.Adapter = 0;
  device.DeviceType = 1;             // D3DDEVTYPE_HAL
  device.BehaviorFlags = 0x20;       // D3DCREATE_SOFTWARE_VERTEXPROCESSING
  device.Present.BackBufferWidth = width;
  device.Present.BackBufferHeight = height;
  device.Present.BackBufferFormat = 22;  // D3DFMT_X8R8G8B8
  device.Present.BackBufferCount = 1;
  device.Present.SwapEffect = 3;         // D3DSWAPEFFECT_COPY
  device.Present.Windowed = 1;
  // Direct3D looks at AutoDepthStencilFormat only when this is set.
  device.Present.EnableAutoDepthStencil = 1;
  device.Present.AutoDepthStencilFormat = 75;  // D3DFMT_D24S8
  device.Present.Flags = 1;                    // D3DPRESENTFLAG_LOCKABLE_BACKBUFFER
  create(Direct3D, device);
}

// One frame is three records in this order; the outer two carry id 0 and only the middle one names
// the device.
void CaptureWriter::present(uint32_t device) {
  record(0, PresentBeginPayload{1000});
  record(device, PresentPayload{});
  record(0, FrameEndPayload{2000});
}

// Six bytes, id before code: id 1 with code 16 is 01 00 00 00 10 00.
void CaptureWriter::header(uint32_t id, uint16_t code) {
  WriteU32(streams_[0], id);
  WriteU16(streams_[0], code);
}

void CaptureWriter::texels(const std::vector<uint8_t>& bytes) {
  if (!bytes.empty()) WriteBytes(streams_[2], bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void CaptureWriter::bufferBytes(const std::vector<uint8_t>& bytes) {
  if (!bytes.empty()) WriteBytes(streams_[1], bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// Adds no header, so the caller supplies the exact layout.
void CaptureWriter::commandBytes(const void* bytes, uint32_t count) { WriteBytes(streams_[0], bytes, count); }

std::vector<uint8_t> Pattern(uint32_t seed, uint32_t size) {
  std::vector<uint8_t> bytes(size);
  // The + 1 keeps seed 0 from starting at zero, a state that the xorshift steps below never leave.
  uint32_t x = 0x9E3779B9u * (seed + 1);
  for (uint32_t i = 0; i < size; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    bytes[i] = static_cast<uint8_t>(x >> 7);
  }
  return bytes;
}

std::vector<uint8_t> RectRecord(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const int32_t fields[4] = {left, top, right, bottom};
  std::vector<uint8_t> bytes(sizeof fields);
  std::memcpy(bytes.data(), fields, sizeof fields);
  return bytes;
}

// 24 bytes in D3DBOX order, with front and back after the four sides.
std::vector<uint8_t> BoxRecord(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, uint32_t front,
                               uint32_t back) {
  const uint32_t fields[6] = {left, top, right, bottom, front, back};
  std::vector<uint8_t> bytes(sizeof fields);
  std::memcpy(bytes.data(), fields, sizeof fields);
  return bytes;
}
