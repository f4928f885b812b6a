// One run of the resource test game in a fresh current directory, with what it left behind.
#pragma once
#include <string>
#include <vector>
#include "test_files.h"

class GameRun : public TempFolder {
 public:
  GameRun() : TempFolder("rbq_res8") {}  // an empty temporary folder, removed at destruction

  const std::string& folder() const { return path(); }

  // Runs the game with Tamsel.dll of the build and the given scenarios; the folder is its
  // current directory. The exit code, or -1 when it could not start or did not end in time.
  int run(const std::string& scenarios);

  // Lines of a text file in the folder (empty when missing), line ends removed.
  std::vector<std::string> lines(const std::string& name) const { return TextLines(readFile(name)); }
  // The report line that begins with `prefix`, or "" when there is none.
  std::string reportLine(const std::string& prefix) const;
};
