/*
 * Starts the game with quoted paths, so that a folder name with spaces stays one argument, and
 * searches its report by prefix.
 */
#include "game_run.h"
#include "test_process.h"

int GameRun::run(const std::string& scenarios) {
  return RunAndWait(BuildBinFolder() + "\\resources8_game.exe",
                    "\"" + BuildBinFolder() + "\\Tamsel.dll\" " + scenarios, path());
}

std::string GameRun::reportLine(const std::string& prefix) const {
  for (const std::string& line : lines("report.txt"))
    if (line.compare(0, prefix.size(), prefix) == 0) return line;
  return std::string();
}
