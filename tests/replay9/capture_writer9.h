// Direct3D 9 captures made by the test itself: the three stream files of a folder written record
// by record with the record vocabulary's own writer, numbering objects as the capture library
// does (object 0 the session, then one id per created or first handed-out object).
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "records/all_payloads.h"
#include "stream_file.h"

class CaptureWriter9 {
 public:
  static constexpr uint32_t Direct3D = 1, Device = 2;

  explicit CaptureWriter9(const std::string& folder);
  ~CaptureWriter9();  // closes the streams if close() was not called
  CaptureWriter9(const CaptureWriter9&) = delete;
  CaptureWriter9& operator=(const CaptureWriter9&) = delete;

  // Direct3DCreate9 and a windowed 64 x 64 device with a copy swap effect, and with a D24S8
  // depth buffer when asked: ids Direct3D and Device.
  void startDevice(bool depthBuffer = true);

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

  // Present begin, the device's Present, frame end. The replay yields at the Present.
  void present();
  // A bare record header, for codes whose payload is empty or that no payload struct takes.
  void header(uint32_t id, uint16_t code);
  void bufferBytes(const std::vector<uint8_t>& bytes);  // the buffer stream
  void texels(const std::vector<uint8_t>& bytes);       // the texture stream
  void commandU32(uint32_t value);                      // a raw field of the command stream
  void close();

 private:
  StreamFile* streams_[3] = {nullptr, nullptr, nullptr};
  uint32_t nextId_ = 1;
};
