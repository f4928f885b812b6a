// Starts the player as a process of its own and lets it run.
#pragma once
#include <string>

// The folder of the running program, without a trailing backslash.
std::wstring ProgramFolder();

// Starts Korvel.exe from the launcher's own folder with `commandLine` (whose first argument
// names the program), in a new process group, without waiting for it; false when it did not
// start.
bool StartPlayer(const std::wstring& commandLine);
