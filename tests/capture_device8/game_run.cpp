/*
 * Reads back the text report a finished game run left, and starts that run as a separate process
 * on a given desktop. The report is split into lines once; lookups scan them in order, and hex
 * data is a lookup under a "#hex " key.
 */
#include "game_run.h"
#include "test_process.h"

Observations::Observations(const std::string& text) : lines_(TextLines(text)) {}

std::vector<std::string> Observations::compared() const {
  std::vector<std::string> kept;
  for (const std::string& line : lines_)
    if (line.empty() || line[0] != '#') kept.push_back(line);
  return kept;
}

std::string Observations::value(const std::string& key) const {
  // The space after the key keeps "frame 1" from matching "frame 10"; the first match wins.
  for (const std::string& line : lines_)
    if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == ' ')
      return line.substr(key.size() + 1);
  return std::string();
}

std::vector<uint8_t> Observations::hex(const std::string& name) const {
  std::string digits = value("#hex " + name);
  std::vector<uint8_t> bytes;
  // A leftover odd digit is dropped.
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
  return bytes;
}

int GameRun::run(const std::string& scenario, bool throughCapture, const std::string& desktop) {
  // The test executable sits beside the build's programs and Tamsel.dll.
  std::string library = throughCapture ? "\"" + ExecutableFolder() + "\\Tamsel.dll\"" : std::string("system");
  return RunAndWait(ExecutableFolder() + "\\device8_game.exe", scenario + " " + library, path(), desktop);
}
