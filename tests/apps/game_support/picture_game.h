// What the picture test games of both APIs share over their API's picture description
// (PictureApi8, PictureApi9): the window and the device, whose back buffer keeps the presented
// picture, and the hash of that picture (picture_read_back.h). Include it after the API's
// <d3d8.h> or <d3d9.h>: it spells the names that both SDKs spell alike.
#pragma once
#include <windows.h>
#include <cstdint>
#include <cstdio>

#include "observed_lines.h"
#include "picture_read_back.h"

// LIBRARY's Direct3D object (LIBRARY as LoadDirect3DLibrary takes it); null when the library or
// its creating function is missing or refuses.
template <class Api>
typename Api::Direct3D* CreatePictureDirect3D(const char* library) {
  bool throughCapture = false;
  HMODULE module = LoadDirect3DLibrary(library, Api::SystemLibrary, &throughCapture);
  typedef typename Api::Direct3D*(WINAPI * CreateFunction)(UINT);
  FARPROC found = module ? GetProcAddress(module, Api::CreateFunctionName) : nullptr;
  CreateFunction create = reinterpret_cast<CreateFunction>(reinterpret_cast<void*>(found));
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
