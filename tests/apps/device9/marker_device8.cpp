/*
 * Runs a small windowed Direct3D 8 device that clears its back buffer to one color, presents it,
 * and reads pixels back to see whether an 8x8 square sits in the top left corner. The interfaces
 * live in one heap block that create() fills, presentAndRead() uses and release() frees. A
 * create() that fails after allocating that block leaves it in place, so release() is still needed
 * then.
 */
#include "marker_device8.h"
#include <d3d8.h>

struct MarkerDevice8::Objects {
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* device = nullptr;
  IDirect3DSurface8* backBuffer = nullptr;
  IDirect3DSurface8* image = nullptr;
};

bool MarkerDevice8::create(HMODULE library, HWND window, uint32_t size) {
  typedef IDirect3D8*(WINAPI * CreateFn)(UINT);
  CreateFn create = library ? reinterpret_cast<CreateFn>(GetProcAddress(library, "Direct3DCreate8")) : nullptr;
  if (!create) return false;
  objects_ = new Objects;
  objects_->d3d = create(D3D_SDK_VERSION);
  if (!objects_->d3d) return false;
  D3DDISPLAYMODE mode;
  if (FAILED(objects_->d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) return false;
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = pp.BackBufferHeight = size;
  pp.BackBufferFormat = mode.Format;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_COPY;  // the presented picture stays in the back buffer
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  if (FAILED(objects_->d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                         D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &objects_->device)))
    return false;
  objects_->device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &objects_->backBuffer);
  // CopyRects does not convert formats, so the image takes the back buffer's format and size.
  objects_->device->CreateImageSurface(size, size, mode.Format, &objects_->image);
  return objects_->backBuffer && objects_->image;
}

HRESULT MarkerDevice8::presentAndRead(uint32_t color, uint32_t* corner, bool* square) {
  IDirect3DDevice8* d = objects_->device;
  d->Clear(0, nullptr, D3DCLEAR_TARGET, color, 1.0f, 0);
  HRESULT hr = d->Present(nullptr, nullptr, nullptr, nullptr);
  d->CopyRects(objects_->backBuffer, nullptr, 0, objects_->image, nullptr);
  *corner = 0;
  *square = false;
  D3DLOCKED_RECT lr;
  if (SUCCEEDED(objects_->image->LockRect(&lr, nullptr, D3DLOCK_READONLY))) {
    const uint8_t* bits = static_cast<const uint8_t*>(lr.pBits);
    *corner = reinterpret_cast<const DWORD*>(bits)[0] & 0xFFFFFF;
    // Pixel (7,7) is the last inside an 8x8 square and (8,8) the first beyond it, so size must be
    // at least 9. The mask drops the top byte, which holds no color. A plain cleared picture also
    // passes, with corner equal to color.
    DWORD edge = reinterpret_cast<const DWORD*>(bits + 7 * lr.Pitch)[7] & 0xFFFFFF;
    DWORD outside = reinterpret_cast<const DWORD*>(bits + 8 * lr.Pitch)[8] & 0xFFFFFF;
    *square = edge == *corner && outside == (color & 0xFFFFFF);
    objects_->image->UnlockRect();
  }
  return hr;
}

unsigned long MarkerDevice8::release() {
  if (!objects_) return 99;
  if (objects_->image) objects_->image->Release();
  if (objects_->backBuffer) objects_->backBuffer->Release();
  // The surfaces go first so that their references don't add to the device's count; 99 means there
  // was no device.
  unsigned long count = objects_->device ? objects_->device->Release() : 99;
  if (objects_->d3d) objects_->d3d->Release();
  delete objects_;
  objects_ = nullptr;
  return count;
}
