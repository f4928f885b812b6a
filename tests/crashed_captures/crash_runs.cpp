#include "crash_runs.h"

#include <cstdio>
#include <map>
#include <memory>
#include "crash_endings.h"
#include "proxy_game_run.h"
#include "test_files.h"
#include "test_process.h"

namespace {

CrashRun Run(const CrashCase& c, bool captured, const std::string& folder) {
  CrashRun run;
  run.folder = folder;
  if (captured) {
    const std::string library = SystemLibraryOf(c.api);
    run.exitCode = RunThroughProxy(c.game, library, library + " " + c.ending, folder);
  } else {
    run.exitCode = RunAndWait(BuildBinFolder() + "\\" + c.game, std::string("system ") + c.ending, folder);
  }
  unsigned int hash = 0;
  for (const std::string& line : TextLines(ReadWholeFile(folder + "\\frames.txt")))
    if (std::sscanf(line.c_str(), "%x", &hash) == 1) run.hashes.push_back(hash);
  for (const std::string& line : TextLines(ReadWholeFile(folder + "\\" + crash_game::ReportFile)))
    run.report += line + "\n";
  return run;
}

const CrashRun& CachedRun(const CrashCase& c, bool captured) {
  struct Held {
    std::unique_ptr<TempFolder> folder;
    CrashRun run;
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

const CrashRun& CapturedCrashRun(const CrashCase& c) { return CachedRun(c, true); }
const CrashRun& PlainCrashRun(const CrashCase& c) { return CachedRun(c, false); }
