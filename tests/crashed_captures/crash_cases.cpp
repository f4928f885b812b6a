/*
 * Keeps the fixed table of cases and answers lookups on it. The group and API filters copy
 * matching rows in table order, while the single-case lookup hands back a reference into the table
 * itself. The remaining functions give GoogleTest readable text for a row or an API, and
 * SystemLibraryOf is the one place that maps an API to its library name.
 */
#include "crash_cases.h"

#include <cstdlib>

namespace {

// Static storage keeps this text valid behind the report pointer of every copied row.
constexpr char AccessViolationReport[] = "crash C0000005\n";

// Names must stay unique and use only letters, digits and underscores, since they become
// GoogleTest names and part of the run cache's key.
const std::vector<CrashCase> Cases = {
    {"d3d8_normal", "d3d8", CrashApi::D3D8, "crash8_game.exe", "normal", false, StreamEnd::Clean, ""},
    {"d3d8_handled_exceptions", "d3d8", CrashApi::D3D8, "crash8_game.exe", "handled_exceptions",
     false, StreamEnd::Clean, ""},
    {"d3d8_null_write", "d3d8", CrashApi::D3D8, "crash8_game.exe", "null_write", true, StreamEnd::Clean, ""},
    {"d3d8_reporter_first", "d3d8", CrashApi::D3D8, "crash8_game.exe", "reporter_first", true, StreamEnd::Clean,
     AccessViolationReport},
    {"d3d8_reporter_late", "d3d8", CrashApi::D3D8, "crash8_game.exe", "reporter_late", true, StreamEnd::Clean,
     AccessViolationReport},
    {"d3d8_stack_overflow", "d3d8", CrashApi::D3D8, "crash8_game.exe", "stack_overflow", true, StreamEnd::Clean, ""},
    {"d3d8_bad_pointer_call", "d3d8", CrashApi::D3D8, "crash8_game.exe", "bad_pointer_call", true, StreamEnd::Cut, ""},

    {"d3d9_normal", "d3d9", CrashApi::D3D9, "crash9_game.exe", "normal", false, StreamEnd::Clean, ""},
    {"d3d9_handled_exceptions", "d3d9", CrashApi::D3D9, "crash9_game.exe", "handled_exceptions",
     false, StreamEnd::Clean, ""},
    {"d3d9_null_write", "d3d9", CrashApi::D3D9, "crash9_game.exe", "null_write", true, StreamEnd::Clean, ""},
    {"d3d9_reporter_first", "d3d9", CrashApi::D3D9, "crash9_game.exe", "reporter_first", true, StreamEnd::Clean,
     AccessViolationReport},
    {"d3d9_reporter_late", "d3d9", CrashApi::D3D9, "crash9_game.exe", "reporter_late", true, StreamEnd::Clean,
     AccessViolationReport},
    {"d3d9_divide_by_zero", "d3d9", CrashApi::D3D9, "crash9_game.exe", "divide_by_zero", true, StreamEnd::Clean, ""},
    {"d3d9_bad_pointer_call", "d3d9", CrashApi::D3D9, "crash9_game.exe", "bad_pointer_call", true, StreamEnd::Cut, ""},
    {"d3d9_other_thread", "d3d9", CrashApi::D3D9, "crash9_game.exe", "other_thread", true, StreamEnd::CleanOrCut, ""},
    {"d3d9_chained_reporter", "d3d9", CrashApi::D3D9, "crash9_game.exe", "chained_reporter", true, StreamEnd::Clean,
     AccessViolationReport},
};

}  // namespace

const std::vector<CrashCase>& CrashCases() { return Cases; }

// An unknown group yields an empty vector, not an error.
std::vector<CrashCase> CrashCasesOfGroup(const std::string& group) {
  std::vector<CrashCase> cases;
  for (const CrashCase& c : Cases)
    if (group == c.group) cases.push_back(c);
  return cases;
}

std::vector<CrashCase> CrashCasesOfApi(CrashApi api) {
  std::vector<CrashCase> cases;
  for (const CrashCase& c : Cases)
    if (c.api == api) cases.push_back(c);
  return cases;
}

// Returns the first match, so a pair of API and ending must occur once. D3D8 with "divide_by_zero"
// aborts, because only D3D9 has that row.
const CrashCase& CrashCaseOf(CrashApi api, const std::string& ending) {
  for (const CrashCase& c : Cases)
    if (c.api == api && ending == c.ending) return c;
  std::abort();  // the table has every ending the tests name
}

const char* SystemLibraryOf(CrashApi api) { return api == CrashApi::D3D8 ? "d3d8.dll" : "d3d9.dll"; }

// GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of their types.
void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(CrashApi api, std::ostream* out) { *out << SystemLibraryOf(api); }

std::string CrashCaseTestName(const testing::TestParamInfo<CrashCase>& info) { return info.param.name; }
