// The two runs of a case's game that every crashed-capture test starts from, each made once per
// test process in a folder that lives as long as the process: captured through Pashet, and on
// the system's runtime without capture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "crash_cases.h"

struct CrashRun {
  std::string folder;  // the game's current directory; the capture's streams when captured
  int exitCode = -1;   // what the crash made of it, or -1 when it did not end in time
  std::vector<uint32_t> hashes;  // "frames.txt": each presented picture
  std::string report;            // "crash_report.txt" with "\n" line ends
};

const CrashRun& CapturedCrashRun(const CrashCase& c);
const CrashRun& PlainCrashRun(const CrashCase& c);
