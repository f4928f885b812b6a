// The table of the crashed-capture tests: each case is one crash test game (crash_game.h) of one
// API playing one ending, captured through Pashet standing in for the system's library.
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

enum class CrashApi { D3D8, D3D9 };

// How the capture's command stream ends.
enum class StreamEnd {
  Clean,  // between two records
  // Inside a record: the crash came inside a recorded call, with part of its record written; the
  // replay and the listing end with their stream error after the last frame.
  Cut,
  // Either: another thread went on recording after the crash until the process ended, and a block
  // that it filled meanwhile reached the file.
  CleanOrCut,
};

struct CrashCase {
  const char* name;    // "<group>_<ending>"; the group is the ctest entry the case runs in
  const char* group;   // "d3d8" or "d3d9"
  CrashApi api;
  const char* game;    // the program in the build's bin folder
  const char* ending;  // its ending argument
  bool crashes;        // the game dies of its ending
  StreamEnd end;
  const char* report;  // what the game's crash reporter writes; empty when it has none
};

const std::vector<CrashCase>& CrashCases();
std::vector<CrashCase> CrashCasesOfGroup(const std::string& group);
std::vector<CrashCase> CrashCasesOfApi(CrashApi api);
// The case of that API and ending.
const CrashCase& CrashCaseOf(CrashApi api, const std::string& ending);

const char* SystemLibraryOf(CrashApi api);  // "d3d8.dll" or "d3d9.dll"

void PrintTo(const CrashCase& c, std::ostream* out);
void PrintTo(CrashApi api, std::ostream* out);
std::string CrashCaseTestName(const testing::TestParamInfo<CrashCase>& info);
