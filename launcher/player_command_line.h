// The command line on which the launcher starts the player, built from the dialog's choice.
#pragma once
#include <cstdint>
#include <string>

struct PlayerLaunchChoice {
  std::wstring streamDir;
  bool benchmark = false;
  bool precacheCom = false;
  bool precacheBuf = false;
  bool precacheTex = false;
  // Byte sizes of the ticked stream files added up.
  uint64_t totalSize = 0;
};

// The folder as the player must receive it: without trailing backslashes, because a
// backslash before the closing quote would escape it and glue the next options onto the path.
std::wstring FolderWithoutTrailingBackslash(const std::wstring& folder);

// One argument in double quotes, read back as exactly `value` by the standard argument
// splitting (quotes inside are escaped, and so are the backslashes that precede them).
std::wstring QuoteArgument(const std::wstring& value);

// "Korvel.exe" in quotes, then -path, -benchmark, the three -cache options and -maxcachesize.
std::wstring BuildPlayerCommandLine(const PlayerLaunchChoice& choice);
