// A Direct3D 8 device beside the test game's Direct3D 9 one, from the same library, to show
// that both APIs' devices share one benchmark marker. Kept apart because d3d8.h and d3d9.h
// cannot meet in one translation unit.
#pragma once
#include <windows.h>
#include <cstdint>

class MarkerDevice8 {
 public:
  // Creates the device through `library`'s Direct3DCreate8 on `window`; false when it cannot.
  bool create(HMODULE library, HWND window, uint32_t size);
  // Clears the back buffer to `color`, presents it and reads back the presented top-left pixel
  // (RGB) and whether the 8 x 8 corner square has one colour with `color` just outside it.
  HRESULT presentAndRead(uint32_t color, uint32_t* corner, bool* square);
  // Releases everything; the device's own count after its release.
  unsigned long release();

 private:
  struct Objects;
  Objects* objects_ = nullptr;
};
