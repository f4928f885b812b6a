// A surface format as narrow text, named as the dumper lists it (format_name_list.h), for the
// capture library's error log.
#pragma once
#include <cstdint>

// The name of `format` in the list, or null when it has none.
const char* ListedFormatName(uint32_t format);

// The format as the dumper prints it, without the listing's leading ", ": its name, else its
// letters (FormatLetters) and its value as a signed decimal in brackets, "ATI2 (843666497)".
struct FormatText {
  char text[32];
};
FormatText FormatAsListed(uint32_t format);
