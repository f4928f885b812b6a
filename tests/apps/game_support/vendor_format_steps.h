// The vendor-format scenarios of both resource test games, shared by the games and the tests
// that check their captures and replays. "vendorformats": managed 64 x 64 textures of one level,
// in two formats that the texel table does not list (ATI2, ATI1) and one that it lists
// (A8R8G8B8), locked in a fixed order of steps. "vendorprobe": a writable lock of a fresh ATI1
// texture that fails (level 1 does not exist); a replay would end at it, so it is a scenario of
// its own. After each step the game counts the lines of "rbq_errors.txt", so that the tests see
// which lock added a line. Includes no Direct3D header: formats and flags are their SDK values.
#pragma once
#include <cstdint>
#include <vector>

namespace vendor_formats {

enum Format : uint32_t {
  FormatA8R8G8B8 = 21,
  FormatAti1 = 0x31495441,  // 'ATI1'
  FormatAti2 = 0x32495441,  // 'ATI2'
};
constexpr uint32_t TextureSize = 64;
constexpr uint32_t LockReadOnly = 0x10;

// The textures, created in this order before the first step: a second ATI2 texture shows that a
// format is reported once per process, not once per object.
inline const std::vector<uint32_t>& TextureFormats() {
  static const std::vector<uint32_t> formats = {FormatAti2, FormatAti1, FormatA8R8G8B8, FormatAti2};
  return formats;
}

// How the game walks a whole level: rows of the lock's pitch for A8R8G8B8; a block format's
// 4 x 4 blocks (8 bytes each for ATI1, 16 for ATI2) as one run from the locked address, since the
// runtime's pitch for them counts texels, not block rows.
struct LevelLayout {
  uint32_t rowBytes, rows;
  uint32_t bytes() const { return rowBytes * rows; }
};
inline LevelLayout LayoutOf(uint32_t format) {
  const uint32_t blocks = (TextureSize / 4) * (TextureSize / 4);
  switch (format) {
    case FormatAti1: return {blocks * 8, 1};
    case FormatAti2: return {blocks * 16, 1};
    default: return {TextureSize * 4, TextureSize};
  }
}

// Deterministic fill: byte `index` of the level written with `seed`.
inline uint8_t FillByte(uint32_t seed, uint32_t index) {
  uint32_t x = seed * 0x9E3779B1u + index * 0x85EBCA77u;
  x ^= x >> 15;
  return static_cast<uint8_t>(x * 0x2C1B3C6Du >> 24);
}
inline std::vector<uint8_t> Fill(uint32_t seed, uint32_t size) {
  std::vector<uint8_t> bytes(size);
  for (uint32_t i = 0; i < size; ++i) bytes[i] = FillByte(seed, i);
  return bytes;
}

// One lock of one texture's level 0: through the texture's LockRect or through the surface of
// the level, read-only or filling the whole level with `seed`. A writable lock is read back
// through a read-only lock the same way.
enum class Via { Texture, LevelSurface };
struct Step {
  const char* name;
  uint32_t texture;   // index in TextureFormats()
  Via via;
  bool readOnly;
  uint32_t seed;
  uint32_t logLines;  // lines of "rbq_errors.txt" after the step, with capture on
};

inline const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {"ati2-readonly", 0, Via::Texture, true, 0, 0},
      {"ati2-fill", 0, Via::Texture, false, 70, 1},
      {"ati2-refill", 0, Via::Texture, false, 71, 1},
      {"ati1-surface-fill", 1, Via::LevelSurface, false, 72, 2},
      {"ati1-texture-fill", 1, Via::Texture, false, 73, 2},
      {"argb-fill", 2, Via::Texture, false, 74, 2},
      {"ati2-other-texture-fill", 3, Via::Texture, false, 75, 2},
  };
  return steps;
}

// What level 0 of texture `index` holds once the steps are done: the fill of its last writable
// step, in the order the game walks the level (LevelLayout); empty when no step writes it.
inline std::vector<uint8_t> FinalFill(uint32_t index) {
  std::vector<uint8_t> fill;
  for (const Step& step : Steps())
    if (step.texture == index && !step.readOnly) fill = Fill(step.seed, LayoutOf(TextureFormats()[index]).bytes());
  return fill;
}

// The level that the probe's lock asks for: its texture has only level 0.
constexpr uint32_t ProbeLevel = 1;

}  // namespace vendor_formats
