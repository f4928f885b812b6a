#include "game_runs.h"

#include <cstdio>
#include <map>
#include <memory>
#include "proxy_game_run.h"
#include "test_files.h"
#include "test_process.h"

namespace {

std::string Arguments(const std::string& library, const RefusedCase& c) {
  return *c.row ? library + " " + c.row : library;
}

GameRun Run(const RefusedCase& c, bool captured, const std::string& folder) {
  const std::string bin = BuildBinFolder();
  GameRun run;
  run.folder = folder;
  if (!captured) {
    run.exitCode = RunAndWait(bin + "\\" + c.game, Arguments("system", c), folder);
  } else if (c.route == Route::Tamsel) {
    run.exitCode = RunAndWait(bin + "\\" + c.game, Arguments("\"" + bin + "\\Tamsel.dll\"", c), folder);
  } else {
    const std::string library = SystemLibraryOf(c.api);
    run.exitCode = RunThroughProxy(c.game, library, Arguments(library, c), folder);
  }
  unsigned int hash = 0;
  for (const std::string& line : TextLines(ReadWholeFile(folder + "\\frames.txt")))
    if (std::sscanf(line.c_str(), "%x", &hash) == 1) run.hashes.push_back(hash);
  for (const std::string& line : TextLines(ReadWholeFile(folder + "\\report.txt"))) run.report += line + "\n";
  return run;
}

const GameRun& CachedRun(const RefusedCase& c, bool captured) {
  struct Held {
    std::unique_ptr<TempFolder> folder;
    GameRun run;
  };
  static std::map<std::string, Held> runs;
  const std::string key = std::string(c.name) + (captured ? "_captured" : "_plain");
  Held& held = runs[key];
  if (!held.folder) {
    held.folder.reset(new TempFolder(key));
    held.run = Run(c, captured, held.folder->path());
  }
  return held.run;
}

}  // namespace

const GameRun& CapturedRun(const RefusedCase& c) { return CachedRun(c, true); }
const GameRun& PlainRun(const RefusedCase& c) { return CachedRun(c, false); }
