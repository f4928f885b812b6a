/*
 * Copies a replayed device's back buffer into a lockable surface, made at the first read and
 * reused after, and hashes the pixels there; a failed step gives 0.
 */
#include "back_buffer_reader8.h"

#include "replay8_frames.h"

BackBufferReader8::~BackBufferReader8() {
  if (copy_) copy_->Release();
}

uint32_t BackBufferReader8::read(IDirect3DDevice8* device) {
  if (!copy_ && FAILED(device->CreateImageSurface(replay8::PictureSize, replay8::PictureSize, D3DFMT_X8R8G8B8, &copy_)))
    return 0;
  IDirect3DSurface8* back = nullptr;
  if (FAILED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) return 0;
  HRESULT hr = device->CopyRects(back, nullptr, 0, copy_, nullptr);
  // Released before the copy's result is checked, so a failed copy leaks no reference.
  back->Release();
  D3DLOCKED_RECT locked;
  if (FAILED(hr) || FAILED(copy_->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return 0;
  uint32_t hash = replay8::HashPicture(static_cast<const uint8_t*>(locked.pBits), locked.Pitch);
  copy_->UnlockRect();
  return hash;
}
