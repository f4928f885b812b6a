// Building blocks of the enumeration names and flag printers.
#pragma once
#include <cstddef>
#include <cstdint>

struct NamedValue {
  uint32_t value;
  const wchar_t* name;
};

// The SDK enumerator's own spelling as its wide name.
#define RBQ_NAMED(enumerator) NamedValue{static_cast<uint32_t>(enumerator), L"" #enumerator}

template <size_t N>
constexpr bool IsSortedByValue(const NamedValue (&list)[N]) {
  for (size_t i = 1; i < N; ++i)
    if (list[i - 1].value >= list[i].value) return false;
  return true;
}

// The name of value in a list sorted by value, or null.
const wchar_t* FindName(const NamedValue* list, size_t count, uint32_t value);

template <size_t N>
const wchar_t* FindName(const NamedValue (&list)[N], uint32_t value) {
  return FindName(list, N, value);
}

// Names of the set bits in list order, joined by "|"; "0" when none is set. Bits that the
// list does not name are ignored.
void PrintFlags(uint32_t value, const NamedValue* flags, size_t count);

template <size_t N>
void PrintFlags(uint32_t value, const NamedValue (&flags)[N]) {
  PrintFlags(value, flags, N);
}
