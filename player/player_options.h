// The player's command line.
#pragma once
#include <cstdint>
#include <string>

// Open-flag sets of the streams (STREAM_READ is added when a stream is opened).
constexpr uint32_t StreamFlagsUncached = 12;  // compressed | overlapped
constexpr uint32_t StreamFlagsCached = 28;    // compressed | overlapped | precache

struct PlayerOptions {
  bool benchmark = false;
  std::wstring streamDir = L".";
  uint32_t comFlags = StreamFlagsCached;
  uint32_t bufFlags = StreamFlagsUncached;
  uint32_t texFlags = StreamFlagsUncached;
  // "-maxcachesize": the shell hands the last value given to SetMaxCacheSize.
  bool maxCacheSizeGiven = false;
  uint64_t maxCacheSize = 0;
};

// Reads the arguments after the program name (argv[0] is skipped).
PlayerOptions ParsePlayerOptions(int argc, const wchar_t* const* argv);

// An unsigned 64-bit count whose base follows its prefix: 0x/0X hexadecimal, a leading 0
// octal, else decimal. Stops at the first character that does not fit; no digits give 0;
// a value beyond 64 bits gives 2^64 - 1.
uint64_t ParseByteCount(const wchar_t* text);
