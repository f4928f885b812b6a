/*
 * Finds the name of a value and prints flag words as joined names.
 */
#include "name_table.h"

#include <algorithm>
#include "text_output.h"

const wchar_t* FindName(const NamedValue* list, size_t count, uint32_t value) {
  const NamedValue* end = list + count;
  // The search needs ascending values. It stops at the first entry not below value, which may be
  // larger or the end, hence both checks.
  const NamedValue* it = std::lower_bound(
      list, end, value, [](const NamedValue& entry, uint32_t v) { return entry.value < v; });
  return it != end && it->value == value ? it->name : nullptr;
}

void PrintFlags(uint32_t value, const NamedValue* flags, size_t count) {
  bool printed = false;
  for (size_t i = 0; i < count; ++i) {
    if (!(value & flags[i].value)) continue;
    if (printed) PrintChar(L'|');
    Print(L"%s", flags[i].name);
    printed = true;
  }
  if (!printed) PrintChar(L'0');
}
