#include "counted_object9_replay.h"
#include <unordered_map>
#include "records/top_level_payloads.h"

namespace {
// The live objects by their real object, as the capture library keeps its live counted
// intercepts: what a getter returns leads back to its replay object without a scan. Never
// destroyed, as objects may outlive every table.
std::unordered_map<const void*, CountedObject9Replay*>& LiveByReal() {
  static auto* live = new std::unordered_map<const void*, CountedObject9Replay*>();
  return *live;
}
}  // namespace

CountedObject9Replay::CountedObject9Replay(IUnknown* real, ReplayObject* device, ObjectTable* table)
    : DeviceChild9Replay(table, device), real_(real) {
  if (real_) LiveByReal()[real_] = this;
}

CountedObject9Replay::~CountedObject9Replay() { forget(); }

CountedObject9Replay* CountedObject9Replay::FindLiveObject(IUnknown* real) {
  if (!real) return nullptr;
  auto found = LiveByReal().find(real);
  return found == LiveByReal().end() ? nullptr : found->second;
}

void CountedObject9Replay::forget() {
  auto found = LiveByReal().find(real_);
  if (found != LiveByReal().end() && found->second == this) LiveByReal().erase(found);
}

void CountedObject9Replay::addReference() {
  if (retired_) return;
  real_->AddRef();
  AddRef();
}

void CountedObject9Replay::adoptReference() {
  if (!retired_) AddRef();
}

void CountedObject9Replay::dropReference() {
  if (retired_) return;
  real_->Release();
  if (referenceCount() > 1)
    Release();
  else
    retire();
}

// The count stays 1 for the memory while a binding holds it; no one can name it any more.
void CountedObject9Replay::retire() {
  retired_ = true;
  forget();
  if (table()) table()->removeObject(this);
  if (holds_ == 0) Release();  // deletes this object
}

void CountedObject9Replay::bind() {
  addReference();
  ++holds_;
}

void CountedObject9Replay::unbind() {
  dropReference();
  if (holds_ > 0) --holds_;
  if (retired_ && holds_ == 0) Release();  // deletes this object
}

int32_t CountedObject9Replay::handleCountedCommand(uint16_t code, StreamFile** streams,
                                                   const AnsweredInterfaces& answered) {
  switch (code) {
    case CmdQueryInterface: {
      QueryInterfacePayload p;
      if (!ReadPayload(streams, code, p)) return E_FAIL;
      if (ReplayQueryInterface(real_, p, answered)) adoptReference();
      return 0;
    }
    case CmdAddRef: {
      AddRefPayload p;
      if (!ReadPayload(streams, code, p)) return E_FAIL;
      addReference();
      return 0;
    }
    case CmdRelease: {
      ReleasePayload p;
      if (!ReadPayload(streams, code, p)) return E_FAIL;
      dropReference();  // may delete this object
      return 0;
    }
    default: return E_FAIL;
  }
}
