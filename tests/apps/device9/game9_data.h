// The values that the Direct3D 9 device test game passes to its calls, shared with the tests
// that check what the capture recorded of them.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

namespace game9 {

constexpr uint32_t BackBufferSize = 64;
constexpr uint32_t ScreenWidth = 1024, ScreenHeight = 768;
constexpr uint32_t FormatA8R8G8B8 = 21, FormatD24S8 = 75, FormatIndex16 = 101;

// Deterministic filler bytes.
inline std::vector<uint8_t> Pattern(size_t n, uint32_t salt) {
  std::vector<uint8_t> bytes(n);
  uint32_t x = 0x9E3779B9u * (salt + 1);
  for (size_t i = 0; i < n; ++i) {
    x ^= x << 13; x ^= x >> 17; x ^= x << 5;
    bytes[i] = static_cast<uint8_t>(x);
  }
  return bytes;
}

inline std::vector<uint8_t> AsBytes(const std::vector<uint32_t>& tokens) {
  std::vector<uint8_t> bytes(tokens.size() * 4);
  if (!tokens.empty()) std::memcpy(bytes.data(), tokens.data(), bytes.size());
  return bytes;
}

inline std::vector<float> Floats(size_t n, float start) {
  std::vector<float> f(n);
  for (size_t i = 0; i < n; ++i) f[i] = start + 0.25f * static_cast<float>(i);
  return f;
}

// Comments that make up `tokens` DWORDs (each comment at most 32767 DWORDs of data).
inline void AppendComments(std::vector<uint32_t>& out, uint32_t tokens) {
  while (tokens > 0) {
    uint32_t length = tokens - 1 > 32767 ? 32767 : tokens - 1;
    out.push_back((length << 16) | 0xFFFEu);
    for (uint32_t i = 0; i < length; ++i) out.push_back(0x22220000u + (i & 0xFFFF));
    tokens -= 1 + length;
  }
}

// vs_1_1 "dcl_position v0; mov oPos, v0", padded with comments to `total` DWORDs (at least 8).
inline std::vector<uint32_t> VertexShaderFunction(uint32_t total) {
  std::vector<uint32_t> f = {0xFFFE0101u};
  AppendComments(f, total - 8);
  f.insert(f.end(), {0x0000001Fu, 0x80000000u, 0x900F0000u, 0x00000001u, 0xC00F0000u, 0x90E40000u, 0x0000FFFFu});
  return f;
}

// ps_1_1 "mov r0, v0", padded with comments to `total` DWORDs (at least 5).
inline std::vector<uint32_t> PixelShaderFunction(uint32_t total) {
  std::vector<uint32_t> f = {0xFFFF0101u};
  AppendComments(f, total - 5);
  f.insert(f.end(), {0x00000001u, 0x800F0000u, 0x90E40000u, 0x0000FFFFu});
  return f;
}

// Token counts around the width thresholds: u8 below 256, u16 below 63356.
constexpr uint32_t TokenBoundaries[] = {255, 256, 63355, 63356};

// Position, colour and texture coordinate, then the end element: 4 elements, 32 bytes.
inline std::vector<uint8_t> DeclarationElements() {
  const uint8_t e[32] = {
      0, 0, 0, 0, 2, 0, 0, 0,           // stream 0, offset 0, FLOAT3, default, POSITION 0
      0, 0, 12, 0, 4, 0, 10, 0,         // offset 12, D3DCOLOR, COLOR 0
      0, 0, 16, 0, 1, 0, 5, 0,          // offset 16, FLOAT2, TEXCOORD 0
      0xFF, 0, 0, 0, 17, 0, 0, 0};      // D3DDECL_END
  return std::vector<uint8_t>(e, e + 32);
}

// Vertices of the user-pointer draws: 20 and 32 bytes a vertex.
constexpr uint32_t UpStrideSmall = 20, UpStrideLarge = 32;

constexpr uint32_t ClearColor = 0xFF102030u;
constexpr uint32_t FrameColor = 0xFF0000FFu;  // frames are cleared blue; the marker square is red

}  // namespace game9
