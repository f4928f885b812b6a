// Decoding of the player's PNG raw-data resources.
#pragma once
#include <cstdint>
#include <vector>
#include <windows.h>

struct DecodedPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> pixels;  // rows from the top, 0xAARRGGBB (the order of D3DFMT_A8R8G8B8)
};

// Decodes raw-data resource id of module with the Windows Imaging Component. False when the
// resource is missing, is no picture, or is larger than 4096 x 4096.
bool DecodePngResource(HMODULE module, int id, DecodedPicture* picture);
