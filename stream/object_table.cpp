#include "object_table.h"

#include <cstring>
#include "records/command_codes.h"
#include "typed_io.h"

namespace {
constexpr size_t kReservedSlots = 512;
}  // namespace

// ---- ReplayObject ----

ReplayObject::ReplayObject(ObjectTable* table) : refCount_(1), id_(0), table_(table) {
  if (table_) id_ = table_->registerObject(this);
}

ReplayObject::~ReplayObject() {
  // An object deleted without its last Release must not leave a dangling slot behind.
  if (table_ && table_->getObject(id_) == this) table_->removeObject(this);
}

void* ReplayObject::getRealInterface() { return nullptr; }

int32_t ReplayObject::AddRef() { return ++refCount_; }

int32_t ReplayObject::Release() {
  if (--refCount_ > 0) return refCount_;
  if (table_) table_->removeObject(this);
  delete this;
  return 0;
}

// ---- ObjectTable ----

ObjectTable::ObjectTable() : nextId_(0) { slots_.reserve(kReservedSlots); }

ObjectTable::~ObjectTable() {
  for (ReplayObject* object : slots_)
    if (object) object->table_ = nullptr;
}

uint32_t ObjectTable::registerObject(ReplayObject* object) {
  slots_.push_back(object);
  return nextId_++;
}

void ObjectTable::removeObject(ReplayObject* object) {
  if (object && object->id_ < slots_.size()) slots_[object->id_] = nullptr;
}

ReplayObject* ObjectTable::getObject(uint32_t id) const {
  return id < slots_.size() ? slots_[id] : nullptr;
}

uint32_t ObjectTable::readHeader(StreamFile* commands, uint8_t* header) {
  ReadStream(commands, header, 4, &LastReadCount);
  if (LastReadCount != 4) return LastReadCount;
  ReadStream(commands, header + 4, 2, &LastReadCount);
  return 4 + (LastReadCount == 2 ? 2 : 0);
}

int32_t ObjectTable::executeUntilYield(StreamFile** streams) {
  if (!streams || !streams[COMMAND_STREAM]) return E_FAIL;
  StreamFile* commands = streams[COMMAND_STREAM];
  // A header read ahead belongs to this stream only; the loop of another stream drops it.
  if (commands_ != commands) pendingCount_ = kNoPendingHeader;
  commands_ = commands;
  for (;;) {
    uint8_t header[kHeaderBytes];
    uint32_t count;
    if (pendingCount_ != kNoPendingHeader) {
      count = pendingCount_;
      std::memcpy(header, pendingHeader_, sizeof header);
      pendingCount_ = kNoPendingHeader;
    } else {
      count = readHeader(commands, header);
    }
    // A short id is the end of the records: clean, also after a partial id, unless the stream
    // ended on a damaged block, whose records are lost.
    if (count < 4) {
      LastReadCount = count;
      return StreamDamaged(commands) ? E_FAIL : 0;
    }
    uint32_t id;
    std::memcpy(&id, header, sizeof id);
    ReplayObject* object = getObject(id);
    if (!object) return E_FAIL;
    if (count != kHeaderBytes) return E_FAIL;  // cut inside the code
    uint16_t code;
    std::memcpy(&code, header + 4, sizeof code);
    int32_t r = object->handleCommand(code, streams);
    if (r < 0) return r;
    // Whatever a handler made of a short read, a stream that met damage ends playback here.
    if (StreamDamaged(commands) || StreamDamaged(streams[BUFFER_STREAM]) || StreamDamaged(streams[TEXTURE_STREAM]))
      return E_FAIL;
    if (r == 1) return 1;
  }
}

bool ObjectTable::nextRecordCreatesObject() {
  if (!commands_) return true;
  if (pendingCount_ == kNoPendingHeader) {
    const uint32_t lastRead = LastReadCount;  // the handler's own reads stay as they were
    pendingCount_ = readHeader(commands_, pendingHeader_);
    LastReadCount = lastRead;
  }
  if (pendingCount_ != kHeaderBytes) return false;
  uint32_t id;
  uint16_t code;
  std::memcpy(&id, pendingHeader_, sizeof id);
  std::memcpy(&code, pendingHeader_ + 4, sizeof code);
  return id == 0 && code == GlobalCmdCreateObject;
}
