// The start-up test game: runs the steps named on its command line in order and appends one
// line per step to "report.txt" in its current directory. It releases nothing at the end, like
// a game that simply exits.
#pragma once
#include <windows.h>
#include <string>

void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether the table of a COM object lies in the named module ("Tamsel.dll"): an intercept.
bool LivesIn(const void* object, const char* moduleName);

// The system's own library, by absolute path (a proxy in the game folder has the same name).
HMODULE LoadSystemLibrary(const char* fileName);

// A small visible window for device creation, made on first use.
HWND GameWindow();

// Loops for the race step: n times create an object with the loaded creation function, call it
// RaceCallsPerObject times and release it. Run from several threads at once.
void RaceLoop8(int times);
void RaceLoop9(int times);

// Each returns false when the step is not one of its API.
bool RunStep8(const std::string& step);
bool RunStep9(const std::string& step);
