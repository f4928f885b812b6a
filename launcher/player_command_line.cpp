#include "player_command_line.h"

#include <limits>

std::wstring FolderWithoutTrailingBackslash(const std::wstring& folder) {
  size_t end = folder.find_last_not_of(L'\\');
  return end == std::wstring::npos ? std::wstring() : folder.substr(0, end + 1);
}

std::wstring QuoteArgument(const std::wstring& value) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : value) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal except before a quote, where each must be doubled.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  quoted += L'"';
  return quoted;
}

namespace {
const wchar_t* TrueOrFalse(bool value) { return value ? L"true" : L"false"; }
}  // namespace

std::wstring BuildPlayerCommandLine(const PlayerLaunchChoice& choice) {
  std::wstring line = L"\"Korvel.exe\" -path ";
  line += QuoteArgument(FolderWithoutTrailingBackslash(choice.streamDir));
  if (choice.benchmark) line += L" -benchmark";
  line += L" -cache comstream=";
  line += TrueOrFalse(choice.precacheCom);
  line += L" -cache bufstream=";
  line += TrueOrFalse(choice.precacheBuf);
  line += L" -cache texstream=";
  line += TrueOrFalse(choice.precacheTex);
  // The player precaches a stream only when it is smaller than the limit, so one more byte
  // than the sum lets every ticked stream in, even a single one that makes up the whole sum.
  uint64_t limit = choice.totalSize;
  if (limit != std::numeric_limits<uint64_t>::max()) ++limit;
  line += L" -maxcachesize " + std::to_wstring(limit);
  return line;
}
