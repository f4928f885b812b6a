// The table of the refused-call tests: each case is one test game of one API playing one row
// of refused_rows.h (or the D3DX game, or the state-block game), captured through Tamsel.dll
// loaded by path or through Pashet standing in for the system's library, and what the game must
// see of the row's calls.
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

enum class Api { D3D8, D3D9 };
enum class Route { Tamsel, Pashet };

struct RefusedCase {
  const char* name;   // "<group>_<row>"; the group is the ctest entry the case runs in
  const char* group;  // "d3d8", "d3d9", "d3dx9" or "state_blocks9"
  Api api;
  const char* game;   // the program in the build's bin folder
  const char* row;    // its row argument; empty for a game without rows
  Route route;
  // The lines of the game's "report.txt": each of the row's calls and whether the runtime
  // accepted or refused it.
  const char* report;
};

// Every case, in table order.
const std::vector<RefusedCase>& RefusedCases();
// The cases of one group, and of one API.
std::vector<RefusedCase> CasesOfGroup(const std::string& group);
std::vector<RefusedCase> CasesOfApi(Api api);

// The system library of the API: the name Pashet takes in a game's folder.
const char* SystemLibraryOf(Api api);  // "d3d8.dll" or "d3d9.dll"

void PrintTo(const RefusedCase& c, std::ostream* out);
// The case's name as the last part of a parameterised test's name.
std::string CaseTestName(const testing::TestParamInfo<RefusedCase>& info);
