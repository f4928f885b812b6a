/*
 * Reads back what a game run noted as text lines and starts such runs, with or without the capture
 * library. Lines starting with '#' are left out of comparisons but can still be looked up by key.
 */
#include "device_game_run.h"
#include "test_process.h"

std::vector<std::string> Observations::compared() const {
  std::vector<std::string> kept;
  for (const std::string& line : lines_)
    if (line.empty() || line[0] != '#') kept.push_back(line);
  return kept;
}

std::vector<std::string> Observations::values(const std::string& key) const {
  std::vector<std::string> found;
  // The space must follow the key directly, so "size" does not match "sizes 3".
  for (const std::string& line : lines_)
    if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == ' ')
      found.push_back(line.substr(key.size() + 1));
  return found;
}

std::string Observations::value(const std::string& key) const {
  std::vector<std::string> found = values(key);
  return found.empty() ? std::string() : found.front();
}

std::vector<uint8_t> Observations::hex(const std::string& name) const {
  std::string digits = value("#hex " + name);
  std::vector<uint8_t> bytes;
  // Two digits make one byte and an odd last digit is dropped: "0aff1" gives 0a and ff.
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
  return bytes;
}

int DeviceGameRun::run(const std::string& scenario, bool throughCapture, const std::string& desktop) {
  // Quoted so that a folder name with spaces stays one argument.
  std::string library = throughCapture ? "\"" + bin_ + "\\Tamsel.dll\"" : std::string("system");
  return RunAndWait(bin_ + "\\" + game_, scenario + " " + library, path(), desktop);
}

std::vector<uint8_t> DeviceGameRun::stream(const std::string& name) const {
  std::vector<uint8_t> bytes;
  readStream(name, &bytes);
  return bytes;
}
