/*
 * Fills a temporary folder with files from the build's bin folder and starts programs there, with
 * each step reporting failure through its return value.
 */
#include "game_folder.h"
#include "test_process.h"

bool GameFolder::copyFromBuild(const std::string& buildName, const std::string& asName) {
  std::string source = BuildBinFolder() + "\\" + buildName;
  return CopyFileA(source.c_str(), file(asName.empty() ? buildName : asName).c_str(), FALSE) != 0;
}

bool GameFolder::deployTamselOnly() {
  return copyFromBuild("startup_game.exe") && copyFromBuild("static_game8.exe") && copyFromBuild("Tamsel.dll");
}

bool GameFolder::deployWithProxy() {
  // Stops at the first copy that fails; the same Pashet.dll lands under both names.
  return deployTamselOnly() && copyFromBuild("Pashet.dll", "d3d8.dll") && copyFromBuild("Pashet.dll", "d3d9.dll");
}

bool GameFolder::makeFolder(const std::string& name) { return CreateDirectoryA(file(name).c_str(), nullptr) != 0; }

int GameFolder::run(const std::string& exe, const std::string& arguments) {
  return RunAndWait(file(exe), arguments, path());
}
