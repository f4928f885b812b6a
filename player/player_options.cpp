/*
 * Turns the command line into a PlayerOptions, starting from that struct's defaults. One pass over
 * the arguments matches option names without regard to ASCII case, looks up -cache values in a
 * table and sends -maxcachesize through ParseByteCount. Unknown arguments and cache values are
 * passed over silently, and a later value replaces an earlier one.
 */
#include "player_options.h"

#include <cwchar>

namespace {

// Options are ASCII, so a plain case fold is enough and does not depend on the locale.
bool SameOption(const wchar_t* argument, const wchar_t* option) {
  for (;; ++argument, ++option) {
    wchar_t a = *argument, b = *option;
    if (a >= L'A' && a <= L'Z') a = static_cast<wchar_t>(a - L'A' + L'a');
    if (b >= L'A' && b <= L'Z') b = static_cast<wchar_t>(b - L'A' + L'a');
    if (a != b) return false;
    if (a == 0) return true;
  }
}

struct CacheValue {
  const wchar_t* text;
  uint32_t PlayerOptions::*flags;
  uint32_t value;
};

// The default rows must agree with the initial flags in PlayerOptions: cached for comstream,
// uncached for the other two.
const CacheValue kCacheValues[] = {
    {L"comstream=false", &PlayerOptions::comFlags, StreamFlagsUncached},
    {L"comstream=true", &PlayerOptions::comFlags, StreamFlagsCached},
    {L"comstream=default", &PlayerOptions::comFlags, StreamFlagsCached},
    {L"bufstream=false", &PlayerOptions::bufFlags, StreamFlagsUncached},
    {L"bufstream=true", &PlayerOptions::bufFlags, StreamFlagsCached},
    {L"bufstream=default", &PlayerOptions::bufFlags, StreamFlagsUncached},
    {L"texstream=false", &PlayerOptions::texFlags, StreamFlagsUncached},
    {L"texstream=true", &PlayerOptions::texFlags, StreamFlagsCached},
    {L"texstream=default", &PlayerOptions::texFlags, StreamFlagsUncached},
};

int DigitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'z') return c - L'a' + 10;
  if (c >= L'A' && c <= L'Z') return c - L'A' + 10;
  // 99 exceeds every base, so the terminator and other non-digits end the parsing loop.
  return 99;
}

}  // namespace

uint64_t ParseByteCount(const wchar_t* text) {
  unsigned base = 10;
  // The prefix counts only with a hex digit after it: 0x1F gives 31, while 0xZ is read as octal
  // and stops at x with 0.
  if (text[0] == L'0' && (text[1] == L'x' || text[1] == L'X') && DigitValue(text[2]) < 16) {
    base = 16;
    text += 2;
  } else if (text[0] == L'0') {
    base = 8;
  }
  uint64_t value = 0;
  bool saturated = false;
  for (; DigitValue(*text) < static_cast<int>(base); ++text) {
    unsigned digit = static_cast<unsigned>(DigitValue(*text));
    // Testing before multiplying keeps the product from wrapping. In decimal, 1844674407370955161
    // still accepts a final 5 (2^64 - 1), but a 6 saturates.
    if (value > (UINT64_MAX - digit) / base) saturated = true;
    if (!saturated) value = value * base + digit;
  }
  return saturated ? UINT64_MAX : value;
}

PlayerOptions ParsePlayerOptions(int argc, const wchar_t* const* argv) {
  PlayerOptions options;
  for (int i = 1; i < argc; ++i) {
    const wchar_t* argument = argv[i];
    bool hasValue = i + 1 < argc;
    if (SameOption(argument, L"-benchmark")) {
      options.benchmark = true;
    } else if (SameOption(argument, L"-cache")) {
      if (!hasValue) continue;
      // The next argument is consumed whatever it looks like, so an option name placed here is not
      // acted on as an option.
      const wchar_t* value = argv[++i];
      for (const CacheValue& c : kCacheValues) {
        if (SameOption(value, c.text)) {
          options.*c.flags = c.value;
          break;
        }
      }
    } else if (SameOption(argument, L"-path")) {
      if (hasValue) options.streamDir = argv[++i];
    } else if (SameOption(argument, L"-maxcachesize")) {
      if (!hasValue) continue;
      options.maxCacheSize = ParseByteCount(argv[++i]);
      options.maxCacheSizeGiven = true;
    }
  }
  return options;
}
