// A temporary game folder: the deliverables and a test game copied in, the game run there as
// its own process (so its streams close at its exit), and what it left behind read back.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>
#include "test_files.h"

class GameFolder : public TempFolder {
 public:
  GameFolder() : TempFolder("rbq_game") {}

  // Copies a file of the build's bin folder into the game folder, under another name if given.
  bool copyFromBuild(const std::string& buildName, const std::string& asName = std::string());
  // The usual deployment: the test games and Tamsel.dll, plus Pashet as d3d8.dll and d3d9.dll.
  bool deployWithProxy();
  // Tamsel.dll beside the test games, no proxy: the game loads Tamsel by name.
  bool deployTamselOnly();

  bool makeFolder(const std::string& name);

  // Runs `exe` (a file in the folder) with `arguments`, the folder as current directory, and
  // waits for its end (at most two minutes). The exit code, or -1 when it could not run or hung.
  int run(const std::string& exe, const std::string& arguments);
  // The lines of "report.txt" that the test game wrote.
  std::vector<std::string> report() const { return TextLines(readFile("report.txt")); }
};
