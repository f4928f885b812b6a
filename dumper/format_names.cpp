// Surface formats and device types. The format names are the list that the capture library's
// error log names formats by too (format_name_list.h).
#include "enum_names.h"

#include "format_name_list.h"
#include "name_table.h"
#include "text_output.h"

namespace {

#define RBQ_WIDE_FORMAT_NAME(value, name) NamedValue{value, L"" name},
constexpr NamedValue kFormats[] = {RBQ_FORMAT_NAMES(RBQ_WIDE_FORMAT_NAME)};
#undef RBQ_WIDE_FORMAT_NAME
static_assert(sizeof kFormats / sizeof kFormats[0] == 59, "every named format");
static_assert(IsSortedByValue(kFormats), "looked up by value");
static_assert(FormatFourCC('M', 'E', 'T', '1') == 827606349u && FormatFourCC('U', 'Y', 'V', 'Y') == 1498831189u,
              "four-character codes are little-endian");

}  // namespace

const wchar_t* FormatName(uint32_t format) { return FindName(kFormats, format); }

void PrintFormat(uint32_t format) {
  if (const wchar_t* name = FormatName(format)) {
    Print(L", %s", name);
    return;
  }
  wchar_t letters[5];
  FormatLetters(format, letters);
  Print(L", %s (%d)", letters, static_cast<int32_t>(format));
}

void PrintDeviceType(uint32_t deviceType) {
  switch (deviceType) {
    case 1: Print(L", D3DDEVTYPE_HAL"); break;
    case 2: Print(L", D3DDEVTYPE_REF"); break;
    case 3: Print(L", D3DDEVTYPE_SW"); break;
    default: Print(L", D3DDEVTYPE_UNKNOWN (%d)", static_cast<int32_t>(deviceType)); break;
  }
}
