// The buffer handler of vertex and index buffer replay objects of both APIs: locks push the
// locked range, unlocks pop it and fill it with the recorded bytes from the buffer stream
// before the real unlock. A template over the API description (linked_replay.h), the buffer
// interface and its description type; includes no Direct3D header. What the buffer answers in
// QueryInterface comes from the description's Answers(Interface*).
#pragma once
#include "replay_lock_range.h"
#include "resource_replay.h"
#include "texel_replay.h"

template <class Api, class Interface, class Desc>
class BufferReplay : public ResourceReplay<Api> {
  using Layer = ResourceReplay<Api>;

 public:
  void* getRealInterface() override { return buffer_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) override {
    using Self = BufferReplay;
    switch (code) {
      case CmdLock8:
      case CmdLock16:
      case CmdLock32: return ReplayRecord(this, &Self::lock, code, streams);
      case CmdUnlock: return unlock(code, streams);
      case CmdGetDesc: return ReplayRecord(this, &Self::getDesc, code, streams);
      default: return this->handleResourceCommand(code, streams);
    }
  }
  Interface* buffer() const { return buffer_; }
  uint32_t size() const { return size_; }
  size_t pendingLocks() const { return locks_.pending(); }

  BufferReplay(Interface* real, ReplayObject* device, ObjectTable* table)
      : Layer(table, device, real, Api::Answers(real)), buffer_(real), size_(SizeOf(real)) {}

 private:
  static uint32_t SizeOf(Interface* real) {
    Desc desc = {};
    return SUCCEEDED(real->GetDesc(&desc)) ? desc.Size : 0;
  }

  // Every lock pushes a range, as the capture library does: a read-only lock, or one that the
  // runtime refuses here, an empty one.
  int32_t lock(const LockPayload& p) {
    typename Api::LockPointer bits = nullptr;
    HRESULT hr = buffer_->Lock(p.OffsetToLock, p.SizeToLock, &bits, p.Flags);
    ReplayLockRange range;
    if (SUCCEEDED(hr) && !(p.Flags & LockReadOnlyFlag) && bits) {
      // SizeToLock 0 means the rest of the buffer; no range reaches past the real buffer.
      const uint32_t rest = p.OffsetToLock <= size_ ? size_ - p.OffsetToLock : 0;
      range.size = p.SizeToLock && p.SizeToLock < rest ? p.SizeToLock : rest;
      range.bits = static_cast<uint8_t*>(static_cast<void*>(bits));
    }
    locks_.push(range);
    return Replayed(hr);
  }

  // The recorded bytes go straight from the buffer stream into the locked memory. An unlock
  // with nothing pending carries no bytes (the capture library writes Size 0 for it) and is
  // passed on like the recorded one. Bytes that have nowhere to go (the lock was refused here,
  // or they would not fit the newest range) are moved out of the buffer stream unused, so that
  // every later unlock reads its own; only a buffer stream that ends early ends playback.
  int32_t unlock(uint16_t code, StreamFile** streams) {
    UnlockPayload p;
    if (!ReadPayloadWithoutBulk(streams, code, p)) return E_FAIL;
    ReplayLockRange range;
    const bool pending = locks_.pop(&range);
    StreamFile* bytes = streams[BUFFER_STREAM];
    bool complete = true;
    if (p.Size && pending && range.holds(p.Offset, p.Size) && bytes) {
      ReadBytes(bytes, range.bits + p.Offset, p.Size);
      complete = LastReadCount == p.Size;
    } else {
      complete = DiscardBytes(bytes, p.Size);
    }
    HRESULT hr = buffer_->Unlock();
    return complete ? Replayed(hr) : E_FAIL;
  }

  int32_t getDesc(const GetDescPayload&) {
    Desc desc;
    return Replayed(buffer_->GetDesc(&desc));
  }

  Interface* buffer_;
  uint32_t size_;
  ReplayLockStack locks_;
};
