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

// Two variants whose narrow form is u16 (ProcessVertices): u16 up to 65535, else u32.
inline FieldWidth WidthForU16OrU32(std::initializer_list<uint32_t> values) {
  uint32_t largest = 0;
  for (uint32_t v : values) largest = v > largest ? v : largest;
  return largest <= 65535 ? FieldWidth::U16 : FieldWidth::U32;
}

// Offset of a width's code from the method's first code. A two-variant method has a narrow
// form (u8, or u16 where the payload says so) and the u32 form.
constexpr uint16_t VariantOffset(FieldWidth w, int variants) {
  return variants == 2 ? (w == FieldWidth::U32 ? 1 : 0) : static_cast<uint16_t>(w);
}

// The width that a recorded code stands for; false when the offset is outside the method.
// `narrow` is the width of a two-variant method's first code.
inline bool WidthFromOffset(uint32_t offset, int variants, FieldWidth narrow, FieldWidth* w) {
  if (variants <= 1) { *w = FieldWidth::U32; return offset == 0; }
  if (variants == 2) {
    if (offset > 1) return false;
    *w = offset == 0 ? narrow : FieldWidth::U32;
    return true;
  }
  if (offset > 2) return false;
  *w = static_cast<FieldWidth>(offset);
  return true;
}
inline bool WidthFromOffset(uint32_t offset, int variants, FieldWidth* w) {
  return WidthFromOffset(offset, variants, FieldWidth::U8, w);
}

// Shader token counts keep the u16 form only below 63356, not 65536: stored streams use it.
constexpr uint32_t ShaderTokenU16Limit = 63356;
inline FieldWidth WidthForShaderTokens(std::initializer_list<uint32_t> counts) {
  uint32_t largest = 0;
  for (uint32_t v : counts) largest = v > largest ? v : largest;
  return largest < 256 ? FieldWidth::U8 : largest < ShaderTokenU16Limit ? FieldWidth::U16 : FieldWidth::U32;
}
