// The Direct3D 8 vertex buffer the game holds (and, through Buffer8Intercept, the index buffer,
// whose methods have the same shape). The game writes into a shadow copy; each unlock copies
// the locked range into the real buffer and appends it to the buffer stream.
#pragma once
#include "../shadow_buffer.h"
#include "resource8_wrap.h"

template <class Interface, class Desc>
class Buffer8Intercept : public ResourceIntercept<Interface, Api8> {
 public:
  // Buffers also answer IID_IDirect3DResource8.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObj) override {
    CaptureCallGuard lock;
    const GUID* const also[] = {&IID_IDirect3DResource8};
    return this->answerResourceQuery(riid, ppvObj, also, 1);
  }

  HRESULT STDMETHODCALLTYPE Lock(UINT OffsetToLock, UINT SizeToLock, BYTE** ppbData, DWORD Flags) override {
    CaptureCallGuard lock;
    LockPayload p;
    p.OffsetToLock = OffsetToLock;
    p.SizeToLock = SizeToLock;
    p.Flags = Flags;
    this->record(p);
    HRESULT hr = this->real()->Lock(OffsetToLock, SizeToLock, ppbData, Flags);
    void* realPointer = SUCCEEDED(hr) && ppbData ? *ppbData : nullptr;
    void* handed = shadow_.beginLock(hr, OffsetToLock, SizeToLock, Flags, realPointer);
    if (handed != realPointer) *ppbData = static_cast<BYTE*>(handed);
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
  Buffer8Intercept(const GUID& publicInterfaceId, Interface* real, const Owner8& owner, UINT length)
      : ResourceIntercept<Interface, Api8>(publicInterfaceId, real, owner), shadow_(length, RealSize(real)) {}

 private:
  static uint32_t RealSize(Interface* real) {
    Desc desc = {};
    return SUCCEEDED(real->GetDesc(&desc)) ? desc.Size : 0;
  }

  ShadowBuffer shadow_;
};

class VB8 final : public Buffer8Intercept<IDirect3DVertexBuffer8, D3DVERTEXBUFFER_DESC> {
 public:
  // Only for a real buffer that has no intercept yet; takes over the caller's reference.
  VB8(IDirect3DVertexBuffer8* real, const Owner8& owner, UINT length)
      : Buffer8Intercept(IID_IDirect3DVertexBuffer8, real, owner, length) {}
};
