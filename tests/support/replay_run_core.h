// A player's replay driven inside the test process, whatever the API: the three streams of a
// capture folder, an object table whose object 0 is a small session of the test's own (it
// executes the global records, and hands the API's creation record to the run's `CreateRoot`),
// a window for the devices, and the command loop run turn by turn.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <windows.h>
#include "object_table.h"
#include "stream_file.h"

class ReplayRunCore {
 public:
  // Reads the creation record `code` and makes the API's top-level replay object in `table`:
  // 0 when it is made, negative when not.
  using CreateRoot = std::function<int32_t(uint16_t code, StreamFile** streams, ObjectTable* table, HWND window)>;

  // Opens "comstream.rbq", "bufstream.rbq" and "texstream.rbq" of the folder as the player does.
  ReplayRunCore(const std::string& folder, uint16_t createCode, CreateRoot createRoot);
  ~ReplayRunCore();
  ReplayRunCore(const ReplayRunCore&) = delete;
  ReplayRunCore& operator=(const ReplayRunCore&) = delete;

  bool opened() const { return streams_[0] && streams_[1] && streams_[2]; }

  // One turn of the command loop: 1 after a yield, 0 at the clean end, negative on failure.
  int32_t step();
  // Turns until the end or the first failure; onPresent runs after every replayed Present.
  int32_t runToEnd(const std::function<void()>& onPresent = nullptr);

  ObjectTable& table() { return *table_; }
  // The live object of that id and kind, or null.
  template <class T>
  T* object(uint32_t id) const {
    return dynamic_cast<T*>(table_->getObject(id));
  }
  // The live object of that kind with the lowest id, or null.
  template <class T>
  T* firstObject() const {
    for (uint32_t id = 0; id < table_->nextId(); ++id)
      if (T* found = object<T>(id)) return found;
    return nullptr;
  }
  bool alive(uint32_t id) const { return table_->getObject(id) != nullptr; }
  // True when the capture's destruction record of that id has been replayed.
  bool destroyedAtCapture(uint32_t id) const;
  // True when every byte of the stream was read (0 command, 1 buffer, 2 texture); reads one
  // byte more when not, so ask only at the end.
  bool consumed(int stream) const;

 private:
  StreamFile* streams_[3] = {nullptr, nullptr, nullptr};
  ObjectTable* table_;
  class TestSession* session_;
  HWND window_;
};
