/*
 * Runs the test programs as child processes and works on the files they leave in the folder. The
 * capture functions differ in which DLL the game is told to load, and each hands back what
 * RunAndWait returns. The stream helpers work on whole byte vectors, so a test can find a record,
 * change it and write the stream again.
 */
#include "game_captures9.h"

#include <windows.h>
#include <algorithm>
#include <cstdio>
#include "stream_file.h"
#include "test_files.h"
#include "test_process.h"

// What Korvel's process helper (tests/replay8/korvel_run.cpp) finds the build's programs by.
std::string BinFolder() { return ExecutableFolder(); }

int CaptureReplay9Game(const std::string& folder, int frames) {
  return RunAndWait(BinFolder() + "\\replay9_game.exe", "\"" + BinFolder() + "\\Tamsel.dll\" " + std::to_string(frames),
                    folder);
}

int CaptureProbingReplay9Game(const std::string& folder, int frames) {
  const std::string bin = BinFolder();
  // FALSE lets each copy replace a file left in the folder. If one fails, the result is -1 and the
  // game is not started.
  if (!CopyFileA((bin + "\\replay9_game.exe").c_str(), (folder + "\\replay9_game.exe").c_str(), FALSE) ||
      !CopyFileA((bin + "\\Tamsel.dll").c_str(), (folder + "\\Tamsel.dll").c_str(), FALSE) ||
      !CopyFileA((bin + "\\Pashet.dll").c_str(), (folder + "\\d3d9.dll").c_str(), FALSE))
    return -1;
  // The game starts from its copy because Windows looks for a DLL given by bare name in the
  // program's own directory first.
  return RunAndWait(folder + "\\replay9_game.exe", "d3d9.dll " + std::to_string(frames) + " probe", folder);
}

int RunReplay9GameUncaptured(const std::string& folder, int frames) {
  return RunAndWait(BinFolder() + "\\replay9_game.exe", "system " + std::to_string(frames), folder);
}

int CaptureResources9Game(const std::string& folder, const std::string& scenarios) {
  return RunAndWait(BinFolder() + "\\resources9_game.exe", "\"" + BinFolder() + "\\Tamsel.dll\" " + scenarios,
                    folder);
}

std::vector<uint32_t> ReadFrameHashes(const std::string& folder) {
  std::vector<uint32_t> hashes;
  unsigned int hash = 0;
  // A line that does not begin with a hex number is skipped; "1f" gives 31.
  for (const std::string& line : TextLines(ReadWholeFile(folder + "\\frames.txt")))
    if (std::sscanf(line.c_str(), "%x", &hash) == 1) hashes.push_back(hash);
  return hashes;
}

bool WriteWholeStream(const std::string& path, const std::vector<uint8_t>& bytes) {
  const bool command = path.find("comstream") != std::string::npos;
  // The capture library's flags: small blocks for the command stream.
  const uint32_t flags = STREAM_WRITE | STREAM_COMPRESSED | STREAM_OVERLAPPED | (command ? STREAM_PRECACHE : 0);
  StreamFile* stream = OpenStream(path.c_str(), flags);
  if (!stream) return false;
  uint32_t written = 0;
  if (!bytes.empty()) WriteStream(stream, bytes.data(), static_cast<uint32_t>(bytes.size()), &written);
  CloseStream(stream);
  // Empty input skips the write and still succeeds, as 0 equals 0.
  return written == bytes.size();
}

// Searching {5, 2, 0} for {2, 0} gives 1.
int64_t Find(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& pattern) {
  auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  return at == bytes.end() ? -1 : at - bytes.begin();
}
