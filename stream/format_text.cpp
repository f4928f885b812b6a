/*
 * Turns a surface format value into narrow text by a linear search of a constant table, falling
 * back to its bytes as letters plus the number.
 */
#include "format_text.h"

#include <cstdio>
#include "format_name_list.h"

namespace {
struct NarrowFormatName {
  uint32_t value;
  const char* name;
};

#define RBQ_NARROW_FORMAT_NAME(value, name) NarrowFormatName{value, name},
constexpr NarrowFormatName kFormatNames[] = {RBQ_FORMAT_NAMES(RBQ_NARROW_FORMAT_NAME)};
#undef RBQ_NARROW_FORMAT_NAME
}  // namespace

const char* ListedFormatName(uint32_t format) {
  for (const NarrowFormatName& entry : kFormatNames)
    if (entry.value == format) return entry.name;
  return nullptr;
}

FormatText FormatAsListed(uint32_t format) {
  FormatText out = {};
  if (const char* name = ListedFormatName(format)) {
    std::snprintf(out.text, sizeof out.text, "%s", name);
    return out;
  }
  char letters[5];
  FormatLetters(format, letters);
  // At most 4 letters, a space, two brackets and an 11-character number make 18 characters, which
  // fit text; format 0 has no letters and gives " (0)".
  std::snprintf(out.text, sizeof out.text, "%s (%d)", letters, static_cast<int>(static_cast<int32_t>(format)));
  return out;
}
