#include "object_table.h"

#include <cstdlib>
#include <cstring>
#include "records/command_codes.h"
#include "typed_io.h"

namespace {
constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);  // E_FAIL
constexpr size_t kReservedSlots = 512;
}  // namespace

ScratchBuffer Scratch;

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
  if (!streams || !streams[COMMAND_STREAM]) return kFail;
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
      return StreamDamaged(commands) ? kFail : 0;
    }
    uint32_t id;
    std::memcpy(&id, header, sizeof id);
    ReplayObject* object = getObject(id);
    if (!object) return kFail;
    if (count != kHeaderBytes) return kFail;  // cut inside the code
    uint16_t code;
    std::memcpy(&code, header + 4, sizeof code);
    int32_t r = object->handleCommand(code, streams);
    if (r < 0) return r;
    // Whatever a handler made of a short read, a stream that met damage ends playback here.
    if (StreamDamaged(commands) || StreamDamaged(streams[BUFFER_STREAM]) || StreamDamaged(streams[TEXTURE_STREAM]))
      return kFail;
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

// ---- ScratchBuffer ----

ScratchBuffer::~ScratchBuffer() { std::free(buffer_); }

void* ScratchBuffer::getBuffer(uint32_t n) {
  if (n == 0) return nullptr;
  if (n > capacity_) {
    std::free(buffer_);
    buffer_ = nullptr;
    capacity_ = 0;
    if (n > UINT32_MAX - 256) return nullptr;  // n + 256 would wrap
    buffer_ = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(n) + 256));
    if (!buffer_) return nullptr;
    capacity_ = n + 256;
  }
  return buffer_;
}

int32_t readIntoScratch(StreamFile* stream, uint32_t n, const void** out) {
  *out = nullptr;
  if (n == 0) return 0;
  void* p = getBuffer(n);
  if (!p) return ScratchUnavailable;
  if (!stream) return kFail;
  ReadBytes(stream, p, n);
  if (LastReadCount != n) return kFail;
  *out = p;
  return 0;
}
