// The texels that the refused-call test games write: a pattern that differs with the position
// and a salt, so that texels from the wrong lock or in the wrong place show in the picture.
#pragma once
#include <cstdint>

inline uint32_t PatternTexel(uint32_t x, uint32_t y, uint32_t salt) {
  return 0xFF000000u | (((x * 37 + salt * 11) & 0xFF) << 16) | (((y * 23 + salt * 5) & 0xFF) << 8) |
         ((((x / 4) ^ (y / 4) ^ salt) & 1) ? 0xE0u : 0x20u);
}

// width x height texels of four bytes from `bits`, rows `pitch` bytes apart; the pattern's
// origin is at (x0, y0).
inline void FillPattern(void* bits, int32_t pitch, uint32_t x0, uint32_t y0, uint32_t width, uint32_t height,
                        uint32_t salt) {
  for (uint32_t y = 0; y < height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(bits) + y * pitch);
    for (uint32_t x = 0; x < width; ++x) row[x] = PatternTexel(x0 + x, y0 + y, salt);
  }
}

// The same through the slices of a locked box, each slice with a salt of its own.
inline void FillPatternBox(void* bits, int32_t rowPitch, int32_t slicePitch, uint32_t width, uint32_t height,
                           uint32_t depth, uint32_t salt) {
  for (uint32_t z = 0; z < depth; ++z)
    FillPattern(static_cast<uint8_t*>(bits) + z * slicePitch, rowPitch, 0, 0, width, height, salt + 7 * z);
}
