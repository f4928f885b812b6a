// A stand-in for a runtime vertex buffer, for what Wine's runtime never does: refuse the
// private-data link or fail a lock. It keeps private data like the runtime (the stored IUnknown
// is released when the buffer dies) and maps its own memory.
#pragma once
#include <d3d8.h>
#include <cstring>
#include <vector>

class FakeVertexBuffer8 : public IDirect3DVertexBuffer8 {
 public:
  explicit FakeVertexBuffer8(UINT size) : memory(size, 0) {}

  bool refuseLink = false;
  HRESULT lockResult = D3D_OK;
  ULONG count = 1;
  bool dead = false;
  std::vector<uint8_t> memory;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
  ULONG STDMETHODCALLTYPE Release() override {
    if (--count == 0) {
      dead = true;
      IUnknown* data = stored_;
      stored_ = nullptr;
      if (data) data->Release();  // the runtime lets go of private data with the resource
    }
    return count;
  }
  HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice8**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID, const void* data, DWORD size, DWORD flags) override {
    if (refuseLink) return E_OUTOFMEMORY;
    if (!(flags & D3DSPD_IUNKNOWN) || size != sizeof(IUnknown*)) return D3DERR_INVALIDCALL;
    stored_ = static_cast<IUnknown*>(const_cast<void*>(data));
    stored_->AddRef();
    return D3D_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID, void* data, DWORD* size) override {
    if (!stored_) return D3DERR_NOTFOUND;
    stored_->AddRef();
    std::memcpy(data, &stored_, sizeof(stored_));
    *size = sizeof(stored_);
    return D3D_OK;
  }
  HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID) override { return D3D_OK; }
  DWORD STDMETHODCALLTYPE SetPriority(DWORD) override { return 0; }
  DWORD STDMETHODCALLTYPE GetPriority() override { return 0; }
  void STDMETHODCALLTYPE PreLoad() override {}
  D3DRESOURCETYPE STDMETHODCALLTYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
  HRESULT STDMETHODCALLTYPE Lock(UINT offset, UINT, BYTE** data, DWORD) override {
    if (FAILED(lockResult)) return lockResult;  // leaves *data as it was
    *data = memory.data() + offset;
    return D3D_OK;
  }
  HRESULT STDMETHODCALLTYPE Unlock() override { return D3D_OK; }
  HRESULT STDMETHODCALLTYPE GetDesc(D3DVERTEXBUFFER_DESC* desc) override {
    std::memset(desc, 0, sizeof(*desc));
    desc->Size = static_cast<UINT>(memory.size());
    return D3D_OK;
  }

 private:
  IUnknown* stored_ = nullptr;
};
