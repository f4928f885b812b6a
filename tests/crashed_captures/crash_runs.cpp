/*
 * Starts a case's game either directly or through the proxy, and looks up the result in a cache
 * shared by both kinds of run.
 */
#include "crash_runs.h"

#include "crash_endings.h"
#include "proxy_game_run.h"
#include "test_files.h"
#include "test_process.h"

namespace {

int Run(const CrashCase& c, bool captured, const std::string& folder) {
  if (!captured) return RunAndWait(BuildBinFolder() + "\\" + c.game, std::string("system ") + c.ending, folder);
  const std::string library = SystemLibraryOf(c.api);
  return RunThroughProxy(c.game, library, library + " " + c.ending, folder);
}

// The suffix keeps a case's two runs apart: d3d9_null_write becomes d3d9_null_write_captured or
// d3d9_null_write_plain.
const CrashRun& CachedRun(const CrashCase& c, bool captured) {
  return CachedPictureGameRun(std::string(c.name) + (captured ? "_captured" : "_plain"), crash_game::ReportFile,
                              [&](const std::string& folder) { return Run(c, captured, folder); });
}

}  // namespace

const CrashRun& CapturedCrashRun(const CrashCase& c) { return CachedRun(c, true); }
const CrashRun& PlainCrashRun(const CrashCase& c) { return CachedRun(c, false); }
