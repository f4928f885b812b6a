// Runs a device test game as its own process in a fresh folder and reads back what it left
// there: its observations, the error log and the three streams.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "test_files.h"

// The test game's "observed.txt": one line per result.
class Observations {
 public:
  explicit Observations(const std::string& text) : lines_(TextLines(text)) {}
  const std::vector<std::string>& lines() const { return lines_; }
  // The lines the capture must leave as the real runtime gave them (no '#').
  std::vector<std::string> compared() const;
  // The rest of the first line that starts with `key` and a space; empty when there is none.
  std::string value(const std::string& key) const;
  // Every such rest, in order.
  std::vector<std::string> values(const std::string& key) const;
  // The bytes of "#hex NAME ..."; empty when there is none.
  std::vector<uint8_t> hex(const std::string& name) const;

 private:
  std::vector<std::string> lines_;
};

class DeviceGameRun : public TempFolder {
 public:
  // An empty folder named after `name` under the temporary directory, removed at destruction;
  // `game` is the executable in `binFolder` that run() starts.
  DeviceGameRun(const std::string& name, const std::string& game, const std::string& binFolder)
      : TempFolder(name), name_(name), game_(game), bin_(binFolder) {}

  // Runs GAME SCENARIO LIBRARY with the folder as its current directory, through the build's
  // Tamsel.dll or the system's Direct3D, and waits for its end. The exit code, or -1 when it
  // could not start or did not end in time. The game runs on a desktop of these tests (the
  // folder's name unless told), whose key state (Scroll Lock) no other test's process shares.
  int run(const std::string& scenario, bool throughCapture) { return run(scenario, throughCapture, name_); }
  int run(const std::string& scenario, bool throughCapture, const std::string& desktop);

  Observations observations() const { return Observations(readFile("observed.txt")); }
  std::vector<uint8_t> stream(const std::string& name) const;  // empty when missing

 private:
  std::string name_, game_, bin_;
};
