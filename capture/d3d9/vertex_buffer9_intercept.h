// The Direct3D 9 vertex buffer the game holds (and, through Buffer9Intercept, the index buffer,
// whose methods have the same shape). The game writes into a shadow copy; each unlock copies
// the locked range into the real buffer and appends it to the buffer stream.
#pragma once
#include "../shadow_buffer.h"
#include "resource9_wrap.h"

// Direct3D 9 locks of buffers under this size are widened to reach the buffer's end: the
// recorded, locked and captured range then always covers the buffer's tail.
constexpr uint32_t SmallBuffer9Size = 32;

// The SizeToLock that is recorded, locked and captured. The sum is taken in 64 bits so that a
// huge size the runtime would refuse is never wrapped into a valid small lock.
inline uint32_t WidenSmallBufferLock9(uint32_t bufferSize, uint32_t offsetToLock, uint32_t sizeToLock) {
  const uint64_t end = static_cast<uint64_t>(offsetToLock) + sizeToLock;
  if (bufferSize < SmallBuffer9Size && end < bufferSize) return bufferSize - offsetToLock;
  return sizeToLock;
}

template <class Interface, class Desc>
class Buffer9Intercept : public ResourceIntercept<Interface, Api9> {
 public:
  // Buffers also answer IID_IDirect3DResource9.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObj) override {
    CaptureCallGuard lock;
    const GUID* const also[] = {&IID_IDirect3DResource9};
    return this->answerResourceQuery(riid, ppvObj, also, 1);
  }

  HRESULT STDMETHODCALLTYPE Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) override {
    CaptureCallGuard lock;
    SizeToLock = WidenSmallBufferLock9(shadow_.bufferSize(), OffsetToLock, SizeToLock);
    LockPayload p;
    p.OffsetToLock = OffsetToLock;
    p.SizeToLock = SizeToLock;
    p.Flags = Flags;
    this->record(p);
    HRESULT hr = this->real()->Lock(OffsetToLock, SizeToLock, ppbData, Flags);
    void* realPointer = SUCCEEDED(hr) && ppbData ? *ppbData : nullptr;
    void* handed = shadow_.beginLock(hr, OffsetToLock, SizeToLock, Flags, realPointer);
    if (handed != realPointer) *ppbData = handed;
    return hr;
  }

  // The one record written after its real call: the range reaches the real buffer first.
  HRESULT STDMETHODCALLTYPE Unlock() override {
    CaptureCallGuard lock;
    const UnlockedRange range = shadow_.endLock(this->recording());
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
  // length: the Length of the creating call.
  Buffer9Intercept(const GUID& publicInterfaceId, Interface* real, const Owner9& owner, UINT length)
      : ResourceIntercept<Interface, Api9>(publicInterfaceId, real, owner), shadow_(length, RealSize(real)) {}

 private:
  static uint32_t RealSize(Interface* real) {
    Desc desc = {};
    return SUCCEEDED(real->GetDesc(&desc)) ? desc.Size : 0;
  }

  ShadowBuffer shadow_;
};

class VB9 final : public Buffer9Intercept<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC> {
 public:
  // Only for a real buffer that has no intercept yet; takes over the caller's reference.
  VB9(IDirect3DVertexBuffer9* real, const Owner9& owner, UINT length)
      : Buffer9Intercept(IID_IDirect3DVertexBuffer9, real, owner, length) {}
};
