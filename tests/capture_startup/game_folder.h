// A temporary game folder: the deliverables and a test game copied in, the game run there as
// its own process (so its streams close at its exit), and what it left behind read back.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

class GameFolder {
 public:
  GameFolder();   // a new empty folder under the temporary directory
  ~GameFolder();  // removes it with everything inside

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "\\" + name; }

  // Copies a file of the build's bin folder into the game folder, under another name if given.
  bool copyFromBuild(const std::string& buildName, const std::string& asName = std::string());
  // The usual deployment: the test games and Tamsel.dll, plus Pashet as d3d8.dll and d3d9.dll.
  bool deployWithProxy();
  // Tamsel.dll beside the test games, no proxy: the game loads Tamsel by name.
  bool deployTamselOnly();

  bool writeFile(const std::string& name, const std::string& contents);
  bool makeFolder(const std::string& name);
  bool exists(const std::string& name) const;
  bool isFile(const std::string& name) const;
  std::string readFile(const std::string& name) const;  // empty when missing

  // Runs `exe` (a file in the folder) with `arguments`, the folder as current directory, and
  // waits for its end (at most two minutes). The exit code, or -1 when it could not run or hung.
  int run(const std::string& exe, const std::string& arguments);
  // The lines of "report.txt" that the test game wrote.
  std::vector<std::string> report() const;

  // The whole decompressed content of a stream file, read through the stream library. False
  // when it cannot be opened.
  bool readStream(const std::string& name, std::vector<uint8_t>* bytes) const;

 private:
  std::string path_;
};

// The build's bin folder as a Windows path.
std::string BuildBinFolder();
