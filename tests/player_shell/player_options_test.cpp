// The command line: one table of argument vectors and the options they give.
#include <gtest/gtest.h>

#include <vector>
#include "player_options.h"

namespace {

// One command line and the options expected from it. In the flags, 28 stands for a stream that is
// precached and 12 for one that is not: the command stream has 28 unless comstream=false is given,
// while the buffer and texture streams have 12 until their value is true.
struct CommandLineCase {
  const char* what;
  std::vector<const wchar_t*> arguments;  // after the program name
  bool benchmark;
  const wchar_t* streamDir;
  uint32_t comFlags, bufFlags, texFlags;
  // Tells a size of 0 that was asked for from no size at all, since maxCacheSize is 0 in both
  // cases.
  bool maxCacheSizeGiven;
  uint64_t maxCacheSize;
};

// 2^64 - 1, or 18446744073709551615: the largest size that can be given, and the one that larger
// numbers are held at.
const uint64_t kAllOnes = ~0ull;

// An option that takes a value uses up the next argument whatever it looks like, so "-cache
// -benchmark" leaves the benchmark off, and such an option in last place has no value and changes
// nothing. Numbers follow the C prefixes: 0777 is 7*64 + 7*8 + 7 = 511, and 0x10 is 16. Reading
// stops at the first character that is no digit of the base, so 0189 is octal 1 and 12MB is 12.
const CommandLineCase kCases[] = {
    {"no arguments: demo, current folder, only the command stream precached", {}, false, L".", 28, 12, 12, false, 0},
    {"benchmark", {L"-benchmark"}, true, L".", 28, 12, 12, false, 0},
    {"options ignore case", {L"-BenchMark", L"-CACHE", L"BufStream=TRUE"}, true, L".", 28, 28, 12, false, 0},
    {"path taken unchanged", {L"-path", L"C:\\Captures\\Run 1\\"}, false, L"C:\\Captures\\Run 1\\", 28, 12, 12, false, 0},
    {"path as the last argument changes nothing", {L"-path"}, false, L".", 28, 12, 12, false, 0},
    {"cache as the last argument changes nothing", {L"-cache"}, false, L".", 28, 12, 12, false, 0},
    {"maxcachesize as the last argument changes nothing", {L"-maxcachesize"}, false, L".", 28, 12, 12, false, 0},
    {"comstream=false", {L"-cache", L"comstream=false"}, false, L".", 12, 12, 12, false, 0},
    {"comstream=default precaches", {L"-cache", L"comstream=false", L"-cache", L"comstream=default"}, false, L".",
     28, 12, 12, false, 0},
    {"texstream=true then default", {L"-cache", L"texstream=true", L"-cache", L"texstream=default"}, false, L".",
     28, 12, 12, false, 0},
    {"all nine values, the last of each stream wins",
     {L"-cache", L"comstream=true", L"-cache", L"bufstream=true", L"-cache", L"texstream=true", L"-cache",
      L"comstream=false", L"-cache", L"bufstream=default", L"-cache", L"texstream=false", L"-cache",
      L"bufstream=true"},
     false, L".", 12, 28, 12, false, 0},
    {"an unknown cache value is consumed and ignored", {L"-cache", L"-benchmark"}, false, L".", 28, 12, 12, false, 0},
    {"a near miss is no cache value", {L"-cache", L"bufstream=yes", L"-cache", L"bufstream=true "}, false, L".",
     28, 12, 12, false, 0},
    {"no option is skipped, the next is examined", {L"benchmark", L"-benchmark", L"stray"}, true, L".", 28, 12, 12,
     false, 0},
    {"options match whole arguments only", {L"-bench", L"-benchmarks", L"-path=C:\\x"}, false, L".", 28, 12, 12, false,
     0},
    {"an option as the value of another", {L"-path", L"-benchmark"}, false, L"-benchmark", 28, 12, 12, false, 0},
    {"maxcachesize decimal", {L"-maxcachesize", L"1048576"}, false, L".", 28, 12, 12, true, 1048576},
    {"maxcachesize 0 precaches nothing", {L"-maxcachesize", L"0"}, false, L".", 28, 12, 12, true, 0},
    {"maxcachesize hexadecimal", {L"-MaxCacheSize", L"0x10"}, false, L".", 28, 12, 12, true, 16},
    {"maxcachesize hexadecimal in capitals", {L"-maxcachesize", L"0XfF"}, false, L".", 28, 12, 12, true, 255},
    {"maxcachesize octal", {L"-maxcachesize", L"0777"}, false, L".", 28, 12, 12, true, 511},
    {"maxcachesize stops at the first misfit", {L"-maxcachesize", L"12MB"}, false, L".", 28, 12, 12, true, 12},
    {"an octal 8 stops the number", {L"-maxcachesize", L"0189"}, false, L".", 28, 12, 12, true, 1},
    {"no digits give 0", {L"-maxcachesize", L"lots"}, false, L".", 28, 12, 12, true, 0},
    {"0x without digits is a 0", {L"-maxcachesize", L"0x"}, false, L".", 28, 12, 12, true, 0},
    {"largest value", {L"-maxcachesize", L"18446744073709551615"}, false, L".", 28, 12, 12, true, kAllOnes},
    {"beyond 64 bits saturates", {L"-maxcachesize", L"18446744073709551616"}, false, L".", 28, 12, 12, true,
     kAllOnes},
    {"far beyond 64 bits in hexadecimal", {L"-maxcachesize", L"0x123456789abcdef0123"}, false, L".", 28, 12, 12,
     true, kAllOnes},
    {"the last maxcachesize wins", {L"-maxcachesize", L"5", L"-maxcachesize", L"7"}, false, L".", 28, 12, 12, true, 7},
    {"the launcher's command line",
     {L"-path", L"C:\\games\\capture", L"-benchmark", L"-cache", L"comstream=true", L"-cache", L"bufstream=false",
      L"-cache", L"texstream=true", L"-maxcachesize", L"268435456"},
     true, L"C:\\games\\capture", 28, 12, 28, true, 268435456},
};

// Runs the rows one by one with checks that do not stop the test, so one run shows the failures of
// all rows, each under the text of its row.
TEST(CommandLine, ArgumentVectorsGiveTheirOptions) {
  for (const CommandLineCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // The program name takes index 0, so the arguments of the case start at index 1. No null
    // pointer follows the last argument, so the parser has to go by the count.
    std::vector<const wchar_t*> argv = {L"Korvel.exe"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    PlayerOptions o = ParsePlayerOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(o.benchmark, c.benchmark);
    EXPECT_EQ(o.streamDir, c.streamDir);
    EXPECT_EQ(o.comFlags, c.comFlags);
    EXPECT_EQ(o.bufFlags, c.bufFlags);
    EXPECT_EQ(o.texFlags, c.texFlags);
    EXPECT_EQ(o.maxCacheSizeGiven, c.maxCacheSizeGiven);
    EXPECT_EQ(o.maxCacheSize, c.maxCacheSize);
  }
}

// The option text sits at index 0, where it must be passed over. A count of 0 must not be read
// from at all and still gives the default folder.
TEST(CommandLine, ProgramNameIsNeverAnOption) {
  const wchar_t* argv[] = {L"-benchmark"};
  EXPECT_FALSE(ParsePlayerOptions(1, argv).benchmark);
  EXPECT_EQ(ParsePlayerOptions(0, argv).streamDir, L".");
}

}  // namespace
