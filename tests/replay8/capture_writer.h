// Captures made by the test itself: the three stream files of a folder written record by
// record with the record vocabulary's own writer, numbering objects as the capture library
// does (object 0 the session, then one id per created or first handed-out object).
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "records/all_payloads.h"
#include "stream_file.h"

// A fresh folder under the temporary directory, removed with everything in it at the end.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

class CaptureWriter {
 public:
  static constexpr uint32_t Direct3D = 1, Device = 2;

  explicit CaptureWriter(const std::string& folder);
  ~CaptureWriter();  // closes the streams if close() was not called
  CaptureWriter(const CaptureWriter&) = delete;
  CaptureWriter& operator=(const CaptureWriter&) = delete;

  // Direct3DCreate8 and a windowed width x height device with a D24S8 depth buffer and a copy
  // swap effect: ids Direct3D and Device.
  void startDevice(uint32_t width = 64, uint32_t height = 64);

  template <class P>
  void record(uint32_t id, P payload) {
    WriteRecord(streams_, id, payload);
  }
  // A record whose call makes or first hands out an object, followed by its creation record as
  // the capture library writes it: returns the object's id. (The replay reads nothing from the
  // creation record but that it is there; its interface identifier is left zero.)
  template <class P>
  uint32_t create(uint32_t id, P payload) {
    record(id, payload);
    created();
    return nextId_++;
  }
  // The creation record alone, on object 0.
  void created() {
    static const uint8_t noInterface[16] = {};
    CreateObjectPayload p;
    p.InterfaceId = noInterface;
    record(0, p);
  }
  uint32_t nextId() const { return nextId_; }

  // A frame's end as the capture library writes it: Present begin, the device's Present, frame
  // end. The replay yields at the Present.
  void present(uint32_t device = Device);
  // A bare record header, for records that no payload struct describes.
  void header(uint32_t id, uint16_t code);

  void texels(const std::vector<uint8_t>& bytes);      // the texture stream
  void bufferBytes(const std::vector<uint8_t>& bytes);  // the buffer stream
  void commandBytes(const void* bytes, uint32_t count);  // raw bytes of the command stream
  void close();

 private:
  StreamFile* streams_[3] = {nullptr, nullptr, nullptr};
  uint32_t nextId_ = 1;
};

// Deterministic bytes.
std::vector<uint8_t> Pattern(uint32_t seed, uint32_t size);

// A recorded rectangle or box: the structure's bytes, or the null form.
std::vector<uint8_t> RectRecord(int32_t left, int32_t top, int32_t right, int32_t bottom);
std::vector<uint8_t> BoxRecord(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, uint32_t front,
                               uint32_t back);
