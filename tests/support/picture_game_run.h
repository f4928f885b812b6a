// A picture test game's run as the tests read it back (the refused-call and the crash games):
// made once per test process in a folder that lives as long as the process, with the hash of
// every picture the game presented and the report it wrote.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct PictureGameRun {
  std::string folder;  // the game's current directory; the capture's streams when captured
  int exitCode = -1;   // -1 when it could not start or did not end in time
  std::vector<uint32_t> hashes;  // "frames.txt": each presented picture
  std::string report;            // the game's report file with "\n" line ends
};

// The run under `key`: on the first call `start` runs the game in a new folder and returns its
// exit code, then "frames.txt" and `reportFile` are read back.
const PictureGameRun& CachedPictureGameRun(const std::string& key, const std::string& reportFile,
                                           const std::function<int(const std::string& folder)>& start);
