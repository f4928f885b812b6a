/*
 * Measures Direct3D token streams and vertex element arrays by walking them to their end marker,
 * which the returned count includes. The token scans step over constant, extension or comment
 * data, so a value in there cannot pass for the marker. Each scan checks its bound before it
 * reads.
 */
#include "shader_tokens.h"
#include <cstring>

namespace {
uint32_t TokenAt(const void* base, uint32_t index) {
  uint32_t t;
  std::memcpy(&t, static_cast<const uint8_t*>(base) + index * 4u, 4);
  return t;
}
}  // namespace

uint32_t DeclarationLength(const void* declaration) {
  if (!declaration) return 0;
  constexpr uint32_t End = 0xFFFFFFFFu, TypeMask = 0xE0000000u;
  constexpr uint32_t ConstMem = 0x80000000u, Ext = 0xA0000000u;
  uint32_t count = 1, at = 0;
  // count stays at + 1, so the index read stays below MaxShaderTokens.
  while (count <= MaxShaderTokens) {
    uint32_t token = TokenAt(declaration, at);
    if (token == End) return count;
    uint32_t data = 0;
    // 0x84000000 holds 2 in bits 25 to 28: 8 data DWORDs are skipped and count goes from 1 to 10.
    if ((token & TypeMask) == ConstMem) data = 4 * ((token >> 25) & 0xF);
    else if ((token & TypeMask) == Ext) data = (token >> 24) & 0x1F;
    count += 1 + data;
    at += 1 + data;
  }
  return 0;
}

uint32_t ShaderTokenLength(const void* function) {
  if (!function) return 0;
  constexpr uint32_t End = 0x0000FFFFu, Comment = 0xFFFEu;
  uint32_t count = 1, at = 0;
  while (count <= MaxShaderTokens) {
    uint32_t token = TokenAt(function, at);
    if (token == End) return count;
    // The length sits in bits 16 to 30: 0x0003FFFE skips 3 DWORDs.
    uint32_t data = (token & 0xFFFF) == Comment ? (token >> 16) & 0x7FFF : 0;
    count += 1 + data;
    at += 1 + data;
  }
  return 0;
}

uint32_t DeclElementCount(const void* elements) {
  if (!elements) return 0;
  // Stream 0xFF, Offset 0, Type D3DDECLTYPE_UNUSED (17), Method, Usage and UsageIndex 0.
  static const uint8_t EndElement[8] = {0xFF, 0x00, 0x00, 0x00, 17, 0, 0, 0};
  const uint8_t* p = static_cast<const uint8_t*>(elements);
  for (uint32_t i = 0; i < MaxDeclElements; ++i, p += 8) {
    if (std::memcmp(p, EndElement, 8) == 0) return i + 1;
  }
  return 0;
}
