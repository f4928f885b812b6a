// The vertex and index buffer intercepts of both APIs over an API description (Api8, Api9): the
// game gets the real locked memory; each unlock appends the locked range, as the buffer then
// holds it, to the buffer stream. Vertex and index buffers behave alike; the concrete classes
// (VB8, IB9 ...) only name their interface, description and public identifier. This header
// includes neither d3d8.h nor d3d9.h.
#pragma once
#include "resource_intercept.h"
#include "buffer_lock_ranges.h"

// Direct3D 9 locks of buffers under this size are widened to reach the buffer's end: the
// recorded, locked and captured range then always covers the buffer's tail.
constexpr uint32_t SmallBufferSize = 32;

// The SizeToLock that a Direct3D 9 buffer records, locks and captures. The sum is taken in 64
// bits so that a huge size the runtime would refuse is never wrapped into a valid small lock.
inline uint32_t WidenSmallBufferLock(uint32_t bufferSize, uint32_t offsetToLock, uint32_t sizeToLock) {
  const uint64_t end = static_cast<uint64_t>(offsetToLock) + sizeToLock;
  if (bufferSize < SmallBufferSize && end < bufferSize) return bufferSize - offsetToLock;
  return sizeToLock;
}

template <class Interface, class Api, class Desc>
class BufferIntercept : public ResourceIntercept<Interface, Api> {
  using Bytes = typename Api::BufferBytes;

 public:
  // Buffers also answer the resource interface of their API.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObj) override {
    CaptureCallGuard lock;
    const GUID* const also[] = {&Api::ResourceInterfaceIid()};
    return this->answerResourceQuery(riid, ppvObj, also, 1);
  }

  HRESULT STDMETHODCALLTYPE Lock(UINT OffsetToLock, UINT SizeToLock, Bytes** ppbData, DWORD Flags) override {
    CaptureCallGuard lock;
    if constexpr (Api::WidensSmallBufferLocks)
      SizeToLock = WidenSmallBufferLock(locks_.bufferSize(), OffsetToLock, SizeToLock);
    LockPayload p;
    p.OffsetToLock = OffsetToLock;
    p.SizeToLock = SizeToLock;
    p.Flags = Flags;
    this->record(p);
    HRESULT hr = this->real()->Lock(OffsetToLock, SizeToLock, ppbData, Flags);
    locks_.beginLock(hr, OffsetToLock, SizeToLock, Flags, SUCCEEDED(hr) && ppbData ? *ppbData : nullptr);
    return hr;
  }

  // The one record written after its real call: its bytes are copied while still locked.
  HRESULT STDMETHODCALLTYPE Unlock() override {
    CaptureCallGuard lock;
    const UnlockedRange range = locks_.endLock(this->recording());
    HRESULT hr = this->real()->Unlock();
    UnlockPayload p;
    p.Size = range.size;
    p.Data = range.bytes;
    this->record(p);
    return hr;
  }

  HRESULT STDMETHODCALLTYPE GetDesc(Desc* pDesc) override {
    CaptureCallGuard lock;
    this->recordCall(CmdGetDesc);
    return this->real()->GetDesc(pDesc);
  }

 protected:
  // Only for a real buffer that has no intercept yet; takes over the caller's reference.
  // length: the Length of the creating call.
  BufferIntercept(const GUID& publicInterfaceId, Interface* real, const ResourceOwner<typename Api::Device>& owner,
                  UINT length)
      : ResourceIntercept<Interface, Api>(publicInterfaceId, real, owner), locks_(BufferSize(real, length)) {}

 private:
  static uint32_t BufferSize(Interface* real, UINT length) {
    Desc desc = {};
    return SUCCEEDED(real->GetDesc(&desc)) && desc.Size ? desc.Size : length;
  }

  BufferLockRanges locks_;
};
