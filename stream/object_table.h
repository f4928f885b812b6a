// Objects addressed by the command stream, and the command loop that dispatches records to them.
#pragma once
#include <cstdint>
#include <vector>
#include "scratch_buffer.h"
#include "stream_file.h"

class ObjectTable;

// Index of each stream in the array that handlers receive.
enum StreamIndex { COMMAND_STREAM = 0, BUFFER_STREAM = 1, TEXTURE_STREAM = 2 };

// Base of everything a reader registers: replay objects, session objects, decoders.
// The count is the replay's own; it never touches the real Direct3D object.
class ReplayObject {
 public:
  explicit ReplayObject(ObjectTable* table);  // registers itself; id() is valid from here on
  virtual ~ReplayObject();                    // also clears its slot if it is still registered
  virtual void* getRealInterface();  // the Direct3D object this stands for; null in the base
  // Executes one record whose header has been read: 1 yields, negative fails, else continue.
  virtual int32_t handleCommand(uint16_t code, StreamFile** streams) = 0;

  int32_t AddRef();
  int32_t Release();  // at 0: leaves the table and deletes itself
  int32_t referenceCount() const { return refCount_; }
  uint32_t id() const { return id_; }
  ObjectTable* table() const { return table_; }

 private:
  friend class ObjectTable;  // a dying table detaches the objects that outlive it
  int32_t refCount_;
  uint32_t id_;
  ObjectTable* table_;
};

// Ids are slot indices, given in registration order from 0 and never reused. The table does
// not own its objects; objects still alive when it is destroyed are detached from it.
class ObjectTable {
 public:
  ObjectTable();
  ~ObjectTable();
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  uint32_t registerObject(ReplayObject* object);
  // Takes the next id for an object that the reader could not make: its slot stays empty, so a
  // record that names it fails as one on a dead object does, and later ids stay in step.
  uint32_t reserveId() { return registerObject(nullptr); }
  void removeObject(ReplayObject* object);
  ReplayObject* getObject(uint32_t id) const;
  uint32_t nextId() const { return nextId_; }
  // Runs records until a clean end (0), a yield (1) or a failure (negative): E_FAIL for a
  // record on an id without a live object, a record cut inside its code, or any of the three
  // streams having met a damaged block; else the handler's own negative result.
  int32_t executeUntilYield(StreamFile** streams);

  // For a handler of a creating call, after it read its payload: true when the next record is
  // a creation record on object 0. The capture library writes one right behind every creating
  // call that succeeded (and handed out a new object) and none behind one that failed, so this
  // tells whether the capture gave the call's object an id. The header is read ahead and the
  // loop takes it from here. Outside the loop there is no next record: true, as if created.
  bool nextRecordCreatesObject();

 private:
  static constexpr uint32_t kHeaderBytes = 6;  // u32 object id, u16 command code
  static constexpr uint32_t kNoPendingHeader = UINT32_MAX;
  // Reads a record header into header: 0 to 3 bytes at the end of the stream, 4 when it ends
  // inside the code, else 6.
  static uint32_t readHeader(StreamFile* commands, uint8_t* header);

  std::vector<ReplayObject*> slots_;
  uint32_t nextId_;
  StreamFile* commands_ = nullptr;  // the command stream while the loop runs
  uint8_t pendingHeader_[kHeaderBytes] = {};
  uint32_t pendingCount_ = kNoPendingHeader;  // bytes of a header read ahead, or none
};

// Handlers take their payload from ReadPayload (records/payload.h), whose blocks lie in the
// scratch buffer (scratch_buffer.h) until the next record's payload is read. A handler that
// needs room of its own, as the Direct3D 8 constant getters do for what the device hands back,
// asks getBuffer for it and so gives up the blocks of its payload; a null for a non-zero size
// must never be written through.
