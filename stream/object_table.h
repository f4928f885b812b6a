// Objects addressed by the command stream, and the command loop that dispatches records to them.
#pragma once
#include <cstdint>
#include <vector>
#include "stream_file.h"

class ObjectTable;

// Index of each stream in the array that handlers receive.
enum StreamIndex { COMMAND_STREAM = 0, BUFFER_STREAM = 1, TEXTURE_STREAM = 2 };

class ReplayObject {
 public:
  explicit ReplayObject(ObjectTable* table);  // registers itself; id() is valid from here on
  virtual ~ReplayObject();
  virtual void* getRealInterface();  // the Direct3D object this stands for; null in the base
  // Executes one record whose header has been read: 1 yields, negative fails, else continue.
  virtual int32_t handleCommand(uint16_t code, StreamFile** streams) = 0;

  int32_t AddRef();
  int32_t Release();  // at 0: leaves the table and deletes itself
  uint32_t id() const { return id_; }
  ObjectTable* table() const { return table_; }

 private:
  int32_t refCount_;
  uint32_t id_;
  ObjectTable* table_;
};

class ObjectTable {
 public:
  ObjectTable();
  uint32_t registerObject(ReplayObject* object);
  void removeObject(ReplayObject* object);
  ReplayObject* getObject(uint32_t id) const;
  uint32_t nextId() const { return nextId_; }
  // Runs records until a clean end (0), a yield (1) or a failure (negative).
  int32_t executeUntilYield(StreamFile** streams);

 private:
  std::vector<ReplayObject*> slots_;
  uint32_t nextId_;
};

// The one process-wide growable buffer for variable-size payloads; contents are not kept
// when it grows.
class ScratchBuffer {
 public:
  ~ScratchBuffer();
  void* getBuffer(uint32_t n);  // null for n = 0 or when the allocation fails
  uint32_t capacity() const { return capacity_; }

 private:
  uint32_t capacity_ = 0;
  uint8_t* buffer_ = nullptr;
};

extern ScratchBuffer Scratch;
inline void* getBuffer(uint32_t n) { return Scratch.getBuffer(n); }
