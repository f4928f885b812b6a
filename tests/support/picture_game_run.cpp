/*
 * Each key owns a static map entry that holds the folder and the parsed run, so the returned
 * reference stays valid while other keys are added.
 */
#include "picture_game_run.h"

#include <cstdio>
#include <map>
#include <memory>
#include "test_files.h"

const PictureGameRun& CachedPictureGameRun(const std::string& key, const std::string& reportFile,
                                           const std::function<int(const std::string& folder)>& start) {
  struct Held {
    std::unique_ptr<TempFolder> folder;
    PictureGameRun run;
  };
  static std::map<std::string, Held> runs;
  Held& held = runs[key];
  // A set folder marks the entry as filled, whatever the exit code was: a failed start is not
  // repeated.
  if (held.folder) return held.run;
  held.folder.reset(new TempFolder(key));
  PictureGameRun& run = held.run;
  run.folder = held.folder->path();
  run.exitCode = start(run.folder);
  unsigned int hash = 0;
  // Lines that do not begin with a hexadecimal number add no hash.
  for (const std::string& line : TextLines(ReadWholeFile(run.folder + "\\frames.txt")))
    if (std::sscanf(line.c_str(), "%x", &hash) == 1) run.hashes.push_back(hash);
  for (const std::string& line : TextLines(ReadWholeFile(run.folder + "\\" + reportFile))) run.report += line + "\n";
  return run;
}
