// One run of the resource test game in a fresh current directory, with what it left behind.
#pragma once
#include <string>
#include <vector>

class GameRun {
 public:
  GameRun();   // an empty temporary folder
  ~GameRun();  // removes it with everything inside

  const std::string& folder() const { return folder_; }
  std::string file(const std::string& name) const { return folder_ + "\\" + name; }

  // Runs the game with Tamsel.dll of the build and the given scenarios; the folder is its
  // current directory. The exit code, or -1 when it could not start or did not end in time.
  int run(const std::string& scenarios);

  // Lines of a text file in the folder (empty when missing), line ends removed.
  std::vector<std::string> lines(const std::string& name) const;
  // The report line that begins with `prefix`, or "" when there is none.
  std::string reportLine(const std::string& prefix) const;

 private:
  std::string folder_;
};

// A file of the build's bin folder, as a Windows path.
std::string BuildBinFile(const std::string& name);
