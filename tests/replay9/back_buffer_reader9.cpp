/*
 * Copies the device's back buffer into a system-memory surface that the first read makes and later
 * reads reuse, then locks that copy and hashes its rows.
 */
#include "back_buffer_reader9.h"

#include "replay9_frames.h"

BackBufferReader9::~BackBufferReader9() {
  if (copy_) copy_->Release();
}

uint32_t BackBufferReader9::read(IDirect3DDevice9* device) {
  // GetRenderTargetData needs a system-memory target of the back buffer's own size and format, so
  // any other back buffer reads as 0.
  if (!copy_ && FAILED(device->CreateOffscreenPlainSurface(replay9::PictureSize, replay9::PictureSize, D3DFMT_X8R8G8B8,
                                                           D3DPOOL_SYSTEMMEM, &copy_, nullptr)))
    return 0;
  IDirect3DSurface9* back = nullptr;
  if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back))) return 0;
  HRESULT hr = device->GetRenderTargetData(back, copy_);
  // Released before hr is checked, so a failed copy leaves no reference behind.
  back->Release();
  D3DLOCKED_RECT locked;
  if (FAILED(hr) || FAILED(copy_->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return 0;
  uint32_t hash = replay9::HashPicture(static_cast<const uint8_t*>(locked.pBits), locked.Pitch);
  copy_->UnlockRect();
  return hash;
}
