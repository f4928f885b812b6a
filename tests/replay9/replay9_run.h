// The player's Direct3D 9 replay driven inside the test process: the three streams of a capture
// folder, an object table whose object 0 is a small session of the test's own (it executes the
// global records and makes the Direct3DCreate9 replay object through CreateDirect3D9Replay), a
// window for the devices, and the command loop run turn by turn.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <windows.h>
#include "object_table.h"
#include "stream_file.h"

class Device9Replay;

class Replay9Run {
 public:
  // Opens "comstream.rbq", "bufstream.rbq" and "texstream.rbq" of the folder as the player does.
  explicit Replay9Run(const std::string& folder);
  ~Replay9Run();
  Replay9Run(const Replay9Run&) = delete;
  Replay9Run& operator=(const Replay9Run&) = delete;

  bool opened() const { return streams_[0] && streams_[1] && streams_[2]; }

  // One turn of the command loop: 1 after a yield, 0 at the clean end, negative on failure.
  int32_t step();
  // Turns until the end or the first failure; onPresent runs after every replayed Present.
  int32_t runToEnd(const std::function<void()>& onPresent = nullptr);

  ObjectTable& table() { return *table_; }
  template <class T>
  T* object(uint32_t id) const {
    return dynamic_cast<T*>(table_->getObject(id));
  }
  bool alive(uint32_t id) const { return table_->getObject(id) != nullptr; }
  // True when the capture's destruction record of that id has been replayed.
  bool destroyedAtCapture(uint32_t id) const;
  // The first live device replay object, or null.
  Device9Replay* device() const;
  // True when every byte of the stream was read (0 command, 1 buffer, 2 texture); reads one
  // byte more when not, so ask only at the end.
  bool consumed(int stream) const;

 private:
  StreamFile* streams_[3] = {nullptr, nullptr, nullptr};
  ObjectTable* table_;
  class TestSession9* session_;
  HWND window_;
};
