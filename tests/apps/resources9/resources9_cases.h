// What the Direct3D 9 resource test game writes, shared by the game and the tests that check
// its streams: the byte pattern, the texel lock cases with their expected region sizes (derived
// here on their own, not by the capture library's geometry) and the buffer lock steps.
// Includes no Direct3D header: formats and flags are their SDK values.
#pragma once
#include <cstdint>
#include <vector>

namespace resources9 {

// Deterministic bytes: byte `index` of the block written with `seed`.
inline uint8_t PatternByte(uint32_t seed, uint32_t index) {
  uint32_t x = seed * 0x9E3779B1u + index * 0x85EBCA77u;
  x ^= x >> 13;
  x *= 0xC2B2AE3Du;
  return static_cast<uint8_t>(x >> 24);
}
inline std::vector<uint8_t> PatternBlock(uint32_t seed, uint32_t size) {
  std::vector<uint8_t> block(size);
  for (uint32_t i = 0; i < size; ++i) block[i] = PatternByte(seed, i);
  return block;
}

enum Format : uint32_t {
  FormatA8R8G8B8 = 21,
  FormatR5G6B5 = 23,
  FormatL8 = 50,
  FormatDxt1 = 0x31545844,  // 'DXT1'
  FormatDxt5 = 0x35545844,  // 'DXT5'
};
constexpr uint32_t LockReadOnly = 0x10;

enum class Target {
  Texture,            // a level of a texture
  CubeFace,           // a face level of a cube texture
  VolumeTexture,      // a level of a volume texture
  OffscreenSurface,   // a surface from CreateOffscreenPlainSurface
  LevelSurface,       // the surface GetSurfaceLevel hands out, locked through the surface
  CubeFaceSurface,    // the surface GetCubeMapSurface hands out, locked through the surface
  LevelVolume,        // the volume GetVolumeLevel hands out, locked through the volume
};

inline bool IsBoxTarget(Target t) { return t == Target::VolumeTexture || t == Target::LevelVolume; }
// Targets whose lock goes to an object handed out by a texture created just before it.
inline bool IsLevelTarget(Target t) {
  return t == Target::LevelSurface || t == Target::CubeFaceSurface || t == Target::LevelVolume;
}

// One lock of a fresh resource: the game creates it, locks the region, writes the pattern of
// `seed` into every row of the region (nothing when read-only), unlocks, reads the region back
// through a read-only lock and releases the resource.
struct TexelCase {
  const char* name;
  Target target;
  uint32_t format;
  uint32_t width, height, depth, levels;  // depth 1 unless a volume
  uint32_t level, face;
  bool whole;                             // null rectangle or box
  int32_t left, top, right, bottom, front, back;
  bool readOnly;
  uint32_t seed;
};

// Row bytes, rows and slices that travel for a case: 4 x 4 blocks for DXT formats.
struct Region {
  uint32_t rowBytes, rows, slices;
  uint32_t bytes() const { return rowBytes * rows * slices; }
};

inline uint32_t BitsPerPixel(uint32_t format) {
  switch (format) {
    case FormatA8R8G8B8: return 32;
    case FormatR5G6B5: return 16;
    case FormatL8: return 8;
    case FormatDxt1: return 4;
    case FormatDxt5: return 8;
    default: return 0;
  }
}

inline uint32_t LevelExtent(uint32_t size, uint32_t level) {
  uint32_t e = size >> level;
  return e ? e : 1;
}

inline Region RegionOf(const TexelCase& c) {
  uint32_t w, h, d;
  if (c.whole) {
    w = LevelExtent(c.width, c.level);
    h = LevelExtent(c.height, c.level);
    d = LevelExtent(c.depth, c.level);
  } else {
    w = static_cast<uint32_t>(c.right - c.left);
    h = static_cast<uint32_t>(c.bottom - c.top);
    d = static_cast<uint32_t>(c.back - c.front);
  }
  if (!IsBoxTarget(c.target)) d = 1;
  if (c.format == FormatDxt1 || c.format == FormatDxt5) {
    uint32_t blockBytes = c.format == FormatDxt1 ? 8 : 16;
    return Region{(w / 4) * blockBytes, h / 4, d};
  }
  return Region{w * BitsPerPixel(c.format) / 8, h, d};
}

inline const std::vector<TexelCase>& TexelCases() {
  using T = Target;
  static const std::vector<TexelCase> cases = {
      {"tex-whole", T::Texture, FormatA8R8G8B8, 16, 16, 1, 3, 0, 0, true, 0, 0, 0, 0, 0, 0, false, 1},
      {"tex-level1-rect", T::Texture, FormatA8R8G8B8, 16, 16, 1, 3, 1, 0, false, 2, 1, 6, 5, 0, 0, false, 2},
      {"tex-level2-whole", T::Texture, FormatA8R8G8B8, 16, 16, 1, 3, 2, 0, true, 0, 0, 0, 0, 0, 0, false, 3},
      {"tex-readonly", T::Texture, FormatA8R8G8B8, 16, 16, 1, 1, 0, 0, true, 0, 0, 0, 0, 0, 0, true, 4},
      {"tex-r5g6b5-rect", T::Texture, FormatR5G6B5, 32, 8, 1, 1, 0, 0, false, 3, 2, 17, 7, 0, 0, false, 5},
      {"dxt1-level0", T::Texture, FormatDxt1, 16, 16, 1, 5, 0, 0, true, 0, 0, 0, 0, 0, 0, false, 10},
      {"dxt1-level1", T::Texture, FormatDxt1, 16, 16, 1, 5, 1, 0, true, 0, 0, 0, 0, 0, 0, false, 11},
      {"dxt1-level2", T::Texture, FormatDxt1, 16, 16, 1, 5, 2, 0, true, 0, 0, 0, 0, 0, 0, false, 12},
      {"dxt1-level3", T::Texture, FormatDxt1, 16, 16, 1, 5, 3, 0, true, 0, 0, 0, 0, 0, 0, false, 13},
      {"dxt1-level4", T::Texture, FormatDxt1, 16, 16, 1, 5, 4, 0, true, 0, 0, 0, 0, 0, 0, false, 14},
      {"dxt5-level0", T::Texture, FormatDxt5, 8, 8, 1, 4, 0, 0, true, 0, 0, 0, 0, 0, 0, false, 20},
      {"dxt5-rect", T::Texture, FormatDxt5, 8, 8, 1, 4, 0, 0, false, 4, 0, 8, 8, 0, 0, false, 21},
      {"dxt5-level1", T::Texture, FormatDxt5, 8, 8, 1, 4, 1, 0, true, 0, 0, 0, 0, 0, 0, false, 22},
      {"dxt5-level2", T::Texture, FormatDxt5, 8, 8, 1, 4, 2, 0, true, 0, 0, 0, 0, 0, 0, false, 23},
      {"dxt5-level3", T::Texture, FormatDxt5, 8, 8, 1, 4, 3, 0, true, 0, 0, 0, 0, 0, 0, false, 24},
      {"cube-face0", T::CubeFace, FormatA8R8G8B8, 8, 8, 1, 2, 0, 0, true, 0, 0, 0, 0, 0, 0, false, 30},
      {"cube-face5", T::CubeFace, FormatA8R8G8B8, 8, 8, 1, 2, 0, 5, true, 0, 0, 0, 0, 0, 0, false, 31},
      {"cube-face3-level1", T::CubeFace, FormatA8R8G8B8, 8, 8, 1, 2, 1, 3, true, 0, 0, 0, 0, 0, 0, false, 32},
      {"cube-face2-rect", T::CubeFace, FormatL8, 8, 8, 1, 1, 0, 2, false, 1, 2, 7, 4, 0, 0, false, 33},
      {"cube-dxt1-face4", T::CubeFace, FormatDxt1, 8, 8, 1, 2, 0, 4, true, 0, 0, 0, 0, 0, 0, false, 34},
      {"volume-whole", T::VolumeTexture, FormatA8R8G8B8, 8, 8, 4, 2, 0, 0, true, 0, 0, 0, 0, 0, 0, false, 40},
      {"volume-level1-box", T::VolumeTexture, FormatA8R8G8B8, 8, 8, 4, 2, 1, 0, false, 1, 1, 3, 3, 0, 2, false, 41},
      {"volume-readonly", T::VolumeTexture, FormatA8R8G8B8, 8, 8, 4, 1, 0, 0, true, 0, 0, 0, 0, 0, 0, true, 42},
      {"volume-l8-box", T::VolumeTexture, FormatL8, 8, 4, 4, 1, 0, 0, false, 2, 1, 7, 3, 1, 4, false, 43},
      {"offscreen-rect", T::OffscreenSurface, FormatA8R8G8B8, 16, 16, 1, 1, 0, 0, false, 4, 4, 12, 10, 0, 0, false, 50},
      {"offscreen-whole", T::OffscreenSurface, FormatL8, 24, 12, 1, 1, 0, 0, true, 0, 0, 0, 0, 0, 0, false, 51},
      {"offscreen-readonly", T::OffscreenSurface, FormatA8R8G8B8, 8, 8, 1, 1, 0, 0, true, 0, 0, 0, 0, 0, 0, true, 52},
      {"level-surface", T::LevelSurface, FormatA8R8G8B8, 16, 16, 1, 2, 1, 0, true, 0, 0, 0, 0, 0, 0, false, 53},
      {"level-surface-dxt5", T::LevelSurface, FormatDxt5, 16, 16, 1, 3, 2, 0, true, 0, 0, 0, 0, 0, 0, false, 54},
      {"cube-face-surface", T::CubeFaceSurface, FormatA8R8G8B8, 8, 8, 1, 1, 0, 1, false, 0, 2, 8, 6, 0, 0, false, 55},
      {"level-volume", T::LevelVolume, FormatA8R8G8B8, 4, 4, 4, 1, 0, 0, true, 0, 0, 0, 0, 0, 0, false, 56},
      {"level-volume-box", T::LevelVolume, FormatR5G6B5, 8, 8, 4, 2, 1, 0, false, 0, 1, 4, 3, 1, 2, false, 57},
  };
  return cases;
}

// Special texel steps after the cases, each on a fresh 16 x 16 A8R8G8B8 texture of 2 levels:
// nested: level 0 locked (seed 60) and, still locked, level 1 (seed 61); level 1 unlocked first.
// stray: UnlockRect(0) never locked, a lock of level 9 (fails), UnlockRect(9), then a whole lock
//        of level 0 (seed 62), its unlock and a second UnlockRect(0).
constexpr uint32_t NestedOuterSeed = 60, NestedInnerSeed = 61, StraySeed = 62;

// The buffer steps, in order, one buffer at a time. Each writable lock fills its whole range
// (SizeToLock 0: up to the end) with the pattern of its seed; a read-only lock compares the real
// buffer with everything written so far (only a read-only lock at offset 0 compares; others just
// lock and unlock). Buffers under 32 bytes widen their locks to the end;
// `captured` is the range that the capture records, locks and keeps.
enum class BufferKind { Vertex, Index };
struct BufferStep {
  enum Action { Create, Lock, Unlock, Release } action;
  BufferKind kind;     // Create
  uint32_t length;     // Create: Length
  uint32_t offset, size, flags, seed;  // Lock: the game's arguments
  uint32_t captured;   // Lock: the recorded SizeToLock
};

inline const std::vector<BufferStep>& BufferSteps() {
  using S = BufferStep;
  const BufferKind V = BufferKind::Vertex, I = BufferKind::Index;
  static const std::vector<BufferStep> steps = {
      {S::Create, V, 4096, 0, 0, 0, 0, 0},
      {S::Lock, V, 0, 0, 0, 0, 100, 0},  // whole buffer: u8 form, 4096 bytes
      {S::Unlock, V, 0, 0, 0, 0, 0, 0},
      {S::Lock, V, 0, 256, 64, 0, 101, 64},  // u16 form
      {S::Unlock, V, 0, 0, 0, 0, 0, 0},
      {S::Lock, V, 0, 16, 32, 0, 102, 32},  // nested: outer range
      {S::Lock, V, 0, 1024, 48, 0, 103, 48},  // inner range, unlocked first
      {S::Unlock, V, 0, 0, 0, 0, 0, 0},
      {S::Unlock, V, 0, 0, 0, 0, 0, 0},
      {S::Lock, V, 0, 0, 0, LockReadOnly, 0, 0},  // reads the real buffer
      {S::Unlock, V, 0, 0, 0, 0, 0, 0},
      {S::Unlock, V, 0, 0, 0, 0, 0, 0},  // nothing pending
      {S::Lock, V, 0, 4000, 0, 0, 104, 0},  // to the end: 96 bytes
      {S::Unlock, V, 0, 0, 0, 0, 0, 0},
      {S::Release, V, 0, 0, 0, 0, 0, 0},
      {S::Create, V, 80000, 0, 0, 0, 0, 0},
      {S::Lock, V, 0, 0, 70000, 0, 105, 70000},  // u32 form
      {S::Unlock, V, 0, 0, 0, 0, 0, 0},
      {S::Lock, V, 0, 65536, 0, 0x1000, 106, 0},  // NOOVERWRITE, to the end
      {S::Unlock, V, 0, 0, 0, 0, 0, 0},
      {S::Lock, V, 0, 0, 0, LockReadOnly, 0, 0},
      {S::Unlock, V, 0, 0, 0, 0, 0, 0},
      {S::Release, V, 0, 0, 0, 0, 0, 0},
      {S::Create, I, 1024, 0, 0, 0, 0, 0},
      {S::Lock, I, 0, 255, 255, 0, 107, 255},  // u8 form
      {S::Unlock, I, 0, 0, 0, 0, 0, 0},
      {S::Lock, I, 0, 255, 256, 0, 108, 256},  // u16 form
      {S::Unlock, I, 0, 0, 0, 0, 0, 0},
      {S::Lock, I, 0, 0, 0, 0, 109, 0},
      {S::Unlock, I, 0, 0, 0, 0, 0, 0},
      {S::Lock, I, 0, 0, 0, LockReadOnly, 0, 0},
      {S::Unlock, I, 0, 0, 0, 0, 0, 0},
      {S::Release, I, 0, 0, 0, 0, 0, 0},
      // Small buffers: a lock short of the end reaches the end; one that reaches it stays.
      {S::Create, V, 20, 0, 0, 0, 0, 0},
      {S::Lock, V, 0, 4, 8, 0, 110, 16},  // widened to 16 bytes at 4
      {S::Unlock, V, 0, 0, 0, 0, 0, 0},
      {S::Lock, V, 0, 0, 4, 0, 111, 20},
      {S::Unlock, V, 0, 0, 0, 0, 0, 0},
      {S::Lock, V, 0, 12, 8, 0, 112, 8},  // already at the end
      {S::Unlock, V, 0, 0, 0, 0, 0, 0},
      {S::Lock, V, 0, 0, 0, LockReadOnly, 0, 20},  // SizeToLock 0 is widened as well
      {S::Unlock, V, 0, 0, 0, 0, 0, 0},
      // A size whose end lies past 4 GiB is not wrapped into a small valid lock: the runtime
      // gets the game's size and decides.
      {S::Lock, V, 0, 8, 0xFFFFFFF8u, LockReadOnly, 0, 0xFFFFFFF8u},
      {S::Unlock, V, 0, 0, 0, 0, 0, 0},
      {S::Release, V, 0, 0, 0, 0, 0, 0},
      {S::Create, I, 32, 0, 0, 0, 0, 0},
      {S::Lock, I, 0, 4, 8, 0, 113, 8},  // 32 bytes is not small
      {S::Unlock, I, 0, 0, 0, 0, 0, 0},
      {S::Lock, I, 0, 0, 0, LockReadOnly, 0, 0},
      {S::Unlock, I, 0, 0, 0, 0, 0, 0},
      {S::Release, I, 0, 0, 0, 0, 0, 0},
      {S::Create, I, 31, 0, 0, 0, 0, 0},
      {S::Lock, I, 0, 30, 0, 0, 114, 1},  // SizeToLock 0 is recorded as the 1 byte it means
      {S::Unlock, I, 0, 0, 0, 0, 0, 0},
      {S::Lock, I, 0, 0, 2, 0, 115, 31},
      {S::Unlock, I, 0, 0, 0, 0, 0, 0},
      {S::Lock, I, 0, 0, 0, LockReadOnly, 0, 31},
      {S::Unlock, I, 0, 0, 0, 0, 0, 0},
      {S::Release, I, 0, 0, 0, 0, 0, 0},
  };
  return steps;
}

}  // namespace resources9
