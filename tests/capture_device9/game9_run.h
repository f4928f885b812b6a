// Runs the Direct3D 9 test game as its own process in a fresh folder and reads back what it
// left there: its observations, the error log and the three streams.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "test_files.h"

// The test game's "observed.txt": one line per result.
class Observations {
 public:
  explicit Observations(const std::string& text) : lines_(TextLines(text)) {}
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

class Game9Run : public TempFolder {
 public:
  Game9Run() : TempFolder("rbq_device9") {}

  // Runs device9_game.exe SCENARIO LIBRARY in the folder, through the build's Tamsel.dll or
  // the system's d3d9.dll, on a desktop of these tests (no other test's Scroll Lock reaches
  // it). The exit code, or -1 when it could not start or did not end in time.
  int run(const std::string& scenario, bool throughCapture, const std::string& desktop = "rbq_device9");

  Observations observations() const { return Observations(readFile("observed.txt")); }
  std::vector<uint8_t> stream(const std::string& name) const;  // empty when missing
};
