// The width-variant rule: a method with variable integer fields is recorded under consecutive
// codes, the narrowest whose width holds the largest of those fields (compared unsigned).
#pragma once
#include <cstdint>
#include <initializer_list>

enum class FieldWidth : uint8_t { U8 = 0, U16 = 1, U32 = 2 };

// Three variants: u8 below 256, u16 up to 65535, else u32.
inline FieldWidth WidthFor(std::initializer_list<uint32_t> values) {
  uint32_t largest = 0;
  for (uint32_t v : values) largest = v > largest ? v : largest;
  return largest < 256 ? FieldWidth::U8 : largest <= 65535 ? FieldWidth::U16 : FieldWidth::U32;
}

// Two variants: u8 below 256, else u32.
inline FieldWidth WidthFor2(std::initializer_list<uint32_t> values) {
  uint32_t largest = 0;
  for (uint32_t v : values) largest = v > largest ? v : largest;
  return largest < 256 ? FieldWidth::U8 : FieldWidth::U32;
}

// Offset of a width's code from the method's first code.
constexpr uint16_t VariantOffset(FieldWidth w, int variants) {
  return variants == 2 ? (w == FieldWidth::U8 ? 0 : 1) : static_cast<uint16_t>(w);
}

// The width that a recorded code stands for; false when the offset is outside the method.
inline bool WidthFromOffset(uint32_t offset, int variants, FieldWidth* w) {
  if (variants <= 1) { *w = FieldWidth::U32; return offset == 0; }
  if (variants == 2) {
    if (offset > 1) return false;
    *w = offset == 0 ? FieldWidth::U8 : FieldWidth::U32;
    return true;
  }
  if (offset > 2) return false;
  *w = static_cast<FieldWidth>(offset);
  return true;
}

// Shader token counts keep the u16 form only below 63356, not 65536: stored streams use it.
constexpr uint32_t ShaderTokenU16Limit = 63356;
inline FieldWidth WidthForShaderTokens(std::initializer_list<uint32_t> counts) {
  uint32_t largest = 0;
  for (uint32_t v : counts) largest = v > largest ? v : largest;
  return largest < 256 ? FieldWidth::U8 : largest < ShaderTokenU16Limit ? FieldWidth::U16 : FieldWidth::U32;
}
