// The hash of the picture in a back buffer, read back through a surface in system memory, over
// the API's picture description (PictureApi8, PictureApi9): what the picture games write before
// each Present and what the tests read from a replayed device. Include it after the API's
// <d3d8.h> or <d3d9.h>: it spells the names that both SDKs spell alike.
#pragma once
#include <windows.h>
#include <cstdint>
#include <cstdio>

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

// The same as a line of eight hexadecimal digits in `out` (the games' FramesFile), on the file
// at once.
template <class Api>
bool WritePictureHash(typename Api::Device* device, typename Api::Surface* readBack, FILE* out) {
  uint32_t hash = 0;
  if (!ReadPictureHash<Api>(device, readBack, &hash)) return false;
  std::fprintf(out, "%08X\n", hash);
  std::fflush(out);  // a game that crashes later keeps the lines of the frames it drew
  return true;
}
