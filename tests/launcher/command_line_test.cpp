// The player's command line as the launcher builds it: the exact text, and the arguments the
// player gets back from it.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player_command_line.h"

namespace {

// The command line is checked from both ends: as exact text, and as the arguments that Windows
// splits it into. The splitter copies the arguments into strings before it frees the block that
// CommandLineToArgvW allocated, as the pointers lie inside that block. One helper fills the launch
// choice from plain values, and the tables of cases run it through the builder. A last test checks
// alone the step that shortens the folder.
std::vector<std::wstring> SplitLikeThePlayer(const std::wstring& line) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(line.c_str(), &count);
  std::vector<std::wstring> out(arguments, arguments + count);
  LocalFree(arguments);
  return out;
}

// Three of the four flags stand side by side with the same type, so their order matters: command
// stream, buffer stream, texture stream, after the benchmark flag.
PlayerLaunchChoice Choice(const wchar_t* dir, bool benchmark, bool com, bool buf, bool tex, uint64_t total) {
  PlayerLaunchChoice choice;
  choice.streamDir = dir;
  choice.benchmark = benchmark;
  choice.precacheCom = com;
  choice.precacheBuf = buf;
  choice.precacheTex = tex;
  choice.totalSize = total;
  return choice;
}

struct LineCase {
  const char* what;
  PlayerLaunchChoice choice;
  const wchar_t* line;
};

// Fixes the spelling and order of the options. The cache limit is one more than the total: 4096
// gives 4097, and 0 gives 1. The largest 64-bit total stays as it is, because adding one would
// wrap it to 0. Without the benchmark its option is left out, while a cache that is not ticked is
// still written, as false.
TEST(PlayerCommandLine, HoldsTheOptionsInTheirOrder) {
  const LineCase cases[] = {
      {"benchmark with the command stream of 4096 bytes", Choice(L"D:\\caps", true, true, false, false, 4096),
       L"\"Korvel.exe\" -path \"D:\\caps\" -benchmark -cache comstream=true -cache bufstream=false"
       L" -cache texstream=false -maxcachesize 4097"},
      {"demo with nothing ticked", Choice(L"D:\\caps", false, false, false, false, 0),
       L"\"Korvel.exe\" -path \"D:\\caps\" -cache comstream=false -cache bufstream=false"
       L" -cache texstream=false -maxcachesize 1"},
      {"all three ticked", Choice(L"C:\\My Captures", false, true, true, true, 300),
       L"\"Korvel.exe\" -path \"C:\\My Captures\" -cache comstream=true -cache bufstream=true"
       L" -cache texstream=true -maxcachesize 301"},
      {"root of a drive", Choice(L"C:\\", true, false, true, false, 10),
       L"\"Korvel.exe\" -path \"C:\" -benchmark -cache comstream=false -cache bufstream=true"
       L" -cache texstream=false -maxcachesize 11"},
      {"a sum beyond 32 bits", Choice(L"E:\\big", false, false, true, true, 4294967296ull),
       L"\"Korvel.exe\" -path \"E:\\big\" -cache comstream=false -cache bufstream=true"
       L" -cache texstream=true -maxcachesize 4294967297"},
      {"the largest sum stays the largest limit", Choice(L"E:\\big", false, true, false, false, ~0ull),
       L"\"Korvel.exe\" -path \"E:\\big\" -cache comstream=true -cache bufstream=false"
       L" -cache texstream=false -maxcachesize 18446744073709551615"},
  };
  for (const LineCase& c : cases) EXPECT_EQ(BuildPlayerCommandLine(c.choice), c.line) << c.what;
}

struct SplitCase {
  const char* what;
  const wchar_t* dir;
  const wchar_t* path;  // the -path value that the player receives
};

TEST(PlayerCommandLine, GivesThePlayerTheFolderAsOneArgumentAndEveryOptionApart) {
  // A quote inside the folder must come back as a character, with the options after it still
  // apart. The text -benchmark in that case stays part of the path and does not become an option.
  const SplitCase cases[] = {
      {"plain folder", L"D:\\caps", L"D:\\caps"},
      {"spaces", L"C:\\My Captures\\run 1", L"C:\\My Captures\\run 1"},
      {"root of a drive", L"C:\\", L"C:"},
      {"several trailing backslashes", L"C:\\caps\\\\", L"C:\\caps"},
      {"root of a share", L"\\\\server\\share\\", L"\\\\server\\share"},
      {"a quote cannot end the value early", L"C:\\odd\" -benchmark \"x", L"C:\\odd\" -benchmark \"x"},
      {"backslashes before a quote", L"C:\\a\\\\\"b", L"C:\\a\\\\\"b"},
  };
  for (const SplitCase& c : cases) {
    // The total of 41 becomes the limit of 42 below. Comparing the whole list also catches a
    // folder that was split, since the number of arguments would no longer be eleven.
    std::vector<std::wstring> argv = SplitLikeThePlayer(BuildPlayerCommandLine(Choice(c.dir, false, true, false, true, 41)));
    std::vector<std::wstring> expected = {L"Korvel.exe", L"-path", c.path,
                                          L"-cache", L"comstream=true", L"-cache", L"bufstream=false",
                                          L"-cache", L"texstream=true", L"-maxcachesize", L"42"};
    EXPECT_EQ(argv, expected) << c.what;
  }
}

// In a quoted argument, a backslash before the closing quote would make that quote part of the
// value and pull the next options into the path. That is why trailing backslashes go, while those
// inside and at the start of a share stay.
TEST(PlayerCommandLine, FolderLosesOnlyItsTrailingBackslashes) {
  const struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"C:\\", L"C:"}, {L"C:\\caps", L"C:\\caps"}, {L"C:\\caps\\", L"C:\\caps"},
      {L"\\\\server\\share\\", L"\\\\server\\share"}, {L"\\", L""}, {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderWithoutTrailingBackslash(c.in), c.out) << c.in;
}

}  // namespace
