/*
 * A pair list gives each binary's name in the bin folder and its name in the run folder; copies
 * replace files already there, and the first failure returns before the game starts.
 */
#include "proxy_game_run.h"

#include <windows.h>
#include <utility>
#include "test_files.h"
#include "test_process.h"

int RunThroughProxy(const std::string& game, const std::string& proxyName, const std::string& arguments,
                    const std::string& folder) {
  const std::string bin = BuildBinFolder() + "\\";
  const std::pair<std::string, std::string> copies[] = {
      {game, game}, {"Tamsel.dll", "Tamsel.dll"}, {"Pashet.dll", proxyName}};
  for (const auto& copy : copies)
    if (!CopyFileA((bin + copy.first).c_str(), (folder + "\\" + copy.second).c_str(), FALSE)) return -1;
  return RunAndWait(folder + "\\" + game, arguments, folder);
}
