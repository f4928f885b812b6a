// A test program run as its own process, waited for to its end.
#pragma once
#include <string>

// Runs `exe` with `arguments` (the command line is the quoted exe, a space and the arguments)
// in `currentFolder`, on `desktop` when one is named, and waits at most two minutes. The exit
// code, or -1 when it could not start or did not end in time (it is then terminated).
int RunAndWait(const std::string& exe, const std::string& arguments, const std::string& currentFolder,
               const std::string& desktop = std::string());

// As RunAndWait (no desktop), with everything the process writes to its standard output and
// error collected into *output.
int RunAndCollect(const std::string& exe, const std::string& arguments, const std::string& currentFolder,
                  std::string* output);
