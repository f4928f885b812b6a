// The values that the Direct3D 8 device test game passes to its calls, shared with the tests
// that check what the capture recorded of them.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

namespace game8 {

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

// 16 floats a matrix, 4 floats a vector: values the runtime accepts and the tests can spell.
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
    for (uint32_t i = 0; i < length; ++i) out.push_back(0x11110000u + (i & 0xFFFF));
    tokens -= 1 + length;
  }
}

// vs.1.1 "mov oPos, v0", padded with comments to `total` DWORDs (at least 5).
inline std::vector<uint32_t> VertexShaderFunction(uint32_t total) {
  std::vector<uint32_t> f = {0xFFFE0101u};
  AppendComments(f, total - 5);
  f.insert(f.end(), {0x00000001u, 0xC00F0000u, 0x90E40000u, 0x0000FFFFu});
  return f;
}

// ps.1.1 "mov r0, v0", padded with comments to `total` DWORDs (at least 5).
inline std::vector<uint32_t> PixelShaderFunction(uint32_t total) {
  std::vector<uint32_t> f = {0xFFFF0101u};
  AppendComments(f, total - 5);
  f.insert(f.end(), {0x00000001u, 0x800F0000u, 0x90E40000u, 0x0000FFFFu});
  return f;
}

// Stream 0 with v0 as FLOAT3, then constant blocks and NOPs up to `total` DWORDs (at least 3).
inline std::vector<uint32_t> Declaration(uint32_t total) {
  std::vector<uint32_t> d = {0x20000000u, 0x40020000u};
  uint32_t rest = total - 3;
  while (rest >= 5) {
    uint32_t constants = (rest - 1) / 4 > 15 ? 15 : (rest - 1) / 4;
    d.push_back(0x80000000u | (constants << 25) | static_cast<uint32_t>(d.size()));
    for (uint32_t i = 0; i < 4 * constants; ++i) d.push_back(0x3F800000u);
    rest -= 1 + 4 * constants;
  }
  for (; rest > 0; --rest) d.push_back(0x00000000u);
  d.push_back(0xFFFFFFFFu);
  return d;
}

// One stream token, two register tokens, a constant block of 2 constants, the end: 13 DWORDs.
inline std::vector<uint32_t> Declaration13() {
  std::vector<uint32_t> d = {0x20000000u, 0x40020000u, 0x40020001u, 0x84000000u};
  for (int i = 0; i < 8; ++i) d.push_back(0x3F000000u);
  d.push_back(0xFFFFFFFFu);
  return d;
}

// An extension token with 3 DWORDs of data, then the stream and register: 7 DWORDs.
inline std::vector<uint32_t> DeclarationWithExtension() {
  return {0xA3000000u, 1u, 2u, 3u, 0x20000000u, 0x40020000u, 0xFFFFFFFFu};
}

// Version, a comment of 3 DWORDs, 4 instruction DWORDs (mov oPos, v0; nop), end: 10 DWORDs.
inline std::vector<uint32_t> Function10() {
  return {0xFFFE0101u, 0x0003FFFEu, 7u, 8u, 9u, 0x00000001u, 0xC00F0000u, 0x90E40000u, 0x00000000u, 0x0000FFFFu};
}

// Shader token counts around the width thresholds: u8 below 256, u16 below 63356.
constexpr uint32_t TokenBoundaries[] = {255, 256, 63355, 63356};

// Vertices of the user-pointer draws: 20 and 32 bytes a vertex.
constexpr uint32_t UpStrideSmall = 20, UpStrideLarge = 32;

// State values.
constexpr uint32_t ClearColor = 0xFF102030u;
constexpr uint32_t FrameColor = 0xFF0000FFu;  // frames are cleared blue; the marker square is red

}  // namespace game8
