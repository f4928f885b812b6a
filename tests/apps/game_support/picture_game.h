// What the picture test games of both APIs share over their API's picture description
// (PictureApi8, PictureApi9): the window and the device, whose back buffer keeps the presented
// picture, and the hash of that picture read back through a surface in system memory. Include
// it after the API's <d3d8.h> or <d3d9.h>: it spells the names that both SDKs spell alike.
#pragma once
#include <windows.h>
#include <cstdint>
#include <cstdio>

#include "observed_lines.h"

// LIBRARY's Direct3D object (LIBRARY as LoadDirect3DLibrary takes it); null when the library or
// its creating function is missing or refuses.
template <class Api>
typename Api::Direct3D* CreatePictureDirect3D(const char* library) {
  bool throughCapture = false;
  HMODULE module = LoadDirect3DLibrary(library, Api::SystemLibrary, &throughCapture);
  typedef typename Api::Direct3D*(WINAPI * CreateFunction)(UINT);
  CreateFunction create =
      module ? reinterpret_cast<CreateFunction>(reinterpret_cast<void*>(GetProcAddress(module, Api::CreateFunctionName)))
             : nullptr;
  return create ? create(D3D_SDK_VERSION) : nullptr;
}

// A windowed back buffer of the picture's size in `window`.
template <class Api>
typename Api::PresentParameters PictureParameters(HWND window) {
  typename Api::PresentParameters pp = {};
  pp.BackBufferWidth = pp.BackBufferHeight = Api::PictureSize;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_COPY;  // the presented picture stays in the back buffer
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  Api::PresentAtOnce(&pp);
  return pp;
}

// The window `name` of the picture's size, LIBRARY's Direct3D object and a device on it with
// software vertex processing; false at the first that fails.
template <class Api>
bool OpenPictureDevice(const char* name, const char* library, HWND* window, typename Api::Direct3D** d3d,
                       typename Api::Device** device) {
  *window = CreateGameWindow(name, Api::PictureSize);
  if (!*window) return false;
  *d3d = CreatePictureDirect3D<Api>(library);
  if (!*d3d) return false;
  typename Api::PresentParameters pp = PictureParameters<Api>(*window);
  return SUCCEEDED((*d3d)->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, *window,
                                        D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, device));
}

// The hash (Api::HashPicture) of the picture in the back buffer, copied into `readBack` (made
// by Api::CreateReadBack) and read from there; false when it cannot be read.
template <class Api>
bool ReadPictureHash(typename Api::Device* device, typename Api::Surface* readBack, uint32_t* hash) {
  typename Api::Surface* back = nullptr;
  if (FAILED(Api::GetBackBuffer(device, &back))) return false;
  HRESULT hr = Api::CopyToReadBack(device, back, readBack);
  back->Release();
  typename Api::LockedRect locked;
  if (FAILED(hr) || FAILED(readBack->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return false;
  *hash = Api::HashPicture(static_cast<const uint8_t*>(locked.pBits), locked.Pitch);
  readBack->UnlockRect();
  return true;
}

// The same as a line of eight hexadecimal digits in `out` (the games' FramesFile).
template <class Api>
bool WritePictureHash(typename Api::Device* device, typename Api::Surface* readBack, FILE* out) {
  uint32_t hash = 0;
  if (!ReadPictureHash<Api>(device, readBack, &hash)) return false;
  std::fprintf(out, "%08X\n", hash);
  return true;
}
