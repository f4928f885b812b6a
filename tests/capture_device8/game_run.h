// Runs the Direct3D 8 test game as its own process in a fresh folder and reads back what it
// left there: its observations, the error log and the three streams.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "test_files.h"

// The test game's "observed.txt": one line per result.
class Observations {
 public:
  explicit Observations(const std::string& text);
  const std::vector<std::string>& lines() const { return lines_; }
  // The lines the capture must leave as the real runtime gave them (no '#').
  std::vector<std::string> compared() const;
  // The rest of the line that starts with `key` and a space; empty when there is none.
  std::string value(const std::string& key) const;
  // The bytes of "#hex NAME ..."; empty when there is none.
  std::vector<uint8_t> hex(const std::string& name) const;

 private:
  std::vector<std::string> lines_;
};

class GameRun : public TempFolder {
 public:
  // Prepares an empty folder under the temporary directory; removed again at destruction.
  GameRun() : TempFolder("rbq_device8") {}

  // Runs device8_game.exe SCENARIO LIBRARY with the folder as its current directory, through
  // the build's Tamsel.dll (or the system's d3d8.dll) and waits for its end. The exit code, or
  // -1 when it could not start or did not end within two minutes. The game runs on a desktop
  // of these tests, whose key state (Scroll Lock) no other test's process shares.
  int run(const std::string& scenario, bool throughCapture, const std::string& desktop = "rbq_device8");

  Observations observations() const { return Observations(readFile("observed.txt")); }
};
