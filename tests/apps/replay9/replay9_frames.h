// What the Direct3D 9 replay test game and the tests that replay its captures share: its
// picture size, the file it writes and the hash of a picture.
#pragma once
#include <cstddef>
#include <cstdint>

namespace replay9 {

constexpr uint32_t PictureSize = 128;  // back buffer width and height
constexpr uint32_t PictureRowBytes = PictureSize * 4;  // X8R8G8B8
// One line per presented frame: the hash of the back buffer just before its Present, as eight
// hexadecimal digits.
constexpr const char* FramesFile = "frames.txt";

// The colour of every X8R8G8B8 pixel; the unused byte is left out, since nothing defines it.
inline uint32_t HashPicture(const uint8_t* bits, int32_t pitch) {
  uint32_t h = 2166136261u;
  for (uint32_t y = 0; y < PictureSize; ++y, bits += pitch)
    for (uint32_t x = 0; x < PictureRowBytes; ++x)
      if (x % 4 != 3) h = (h ^ bits[x]) * 16777619u;
  return h;
}

}  // namespace replay9
