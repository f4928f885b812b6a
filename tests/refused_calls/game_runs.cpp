#include "game_runs.h"

#include "proxy_game_run.h"
#include "test_files.h"
#include "test_process.h"

namespace {

std::string Arguments(const std::string& library, const RefusedCase& c) {
  return *c.row ? library + " " + c.row : library;
}

int Run(const RefusedCase& c, bool captured, const std::string& folder) {
  const std::string bin = BuildBinFolder();
  if (!captured) return RunAndWait(bin + "\\" + c.game, Arguments("system", c), folder);
  if (c.route == Route::Tamsel)
    return RunAndWait(bin + "\\" + c.game, Arguments("\"" + bin + "\\Tamsel.dll\"", c), folder);
  const std::string library = SystemLibraryOf(c.api);
  return RunThroughProxy(c.game, library, Arguments(library, c), folder);
}

const GameRun& CachedRun(const RefusedCase& c, bool captured) {
  return CachedPictureGameRun(std::string(c.name) + (captured ? "_captured" : "_plain"), "report.txt",
                              [&](const std::string& folder) { return Run(c, captured, folder); });
}

}  // namespace

const GameRun& CapturedRun(const RefusedCase& c) { return CachedRun(c, true); }
const GameRun& PlainRun(const RefusedCase& c) { return CachedRun(c, false); }
