/*
 * Runs the test programs as child processes in a capture folder and handles the files they leave
 * there. Each capture function builds a command line for RunProgram and returns its exit code;
 * those that need a d3d8.dll beside the program copy the files first and return -1 if a copy
 * fails. Programs and libraries come from the running test's own folder. The stream helpers work
 * on whole files and keep no state between calls, so a capture has to end before its streams are
 * read.
 */
#include "capture_games.h"

#include <windows.h>
#include <algorithm>
#include <cstdio>
#include "stream_file.h"

// Cuts the file name and the separator before it: C:\build\tests.exe gives C:\build, so callers
// add their own backslash.
std::string BinFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of("\\/"));
}

int RunProgram(const std::string& exe, const std::string& arguments, const std::string& folder) {
  // The quotes keep a program path with spaces together as the first argument.
  std::string commandLine = "\"" + exe + "\" " + arguments;
  // CreateProcess takes a writable command line, so it gets a terminated buffer of its own instead
  // of the string's constant text.
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back(0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &info))
    return -1;
  // Stays -1 when the wait times out, so a program that had to be terminated reports the same as
  // one that never started.
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(info.hProcess, 120000) == WAIT_OBJECT_0)
    GetExitCodeProcess(info.hProcess, &code);
  else
    TerminateProcess(info.hProcess, static_cast<UINT>(-1));
  // Both handles belong to the caller after a successful start and are closed on the timeout path
  // too.
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return static_cast<int>(code);
}

int CaptureReplayGame(const std::string& folder, int frames) {
  return RunProgram(BinFolder() + "\\replay8_game.exe",
                    "\"" + BinFolder() + "\\Tamsel.dll\" " + std::to_string(frames), folder);
}

// The program is copied too, because Windows looks for a DLL in the program's own folder first.
// Existing copies are overwritten.
int CaptureProbingGame(const std::string& folder, int frames) {
  const std::string bin = BinFolder();
  if (!CopyFileA((bin + "\\replay8_game.exe").c_str(), (folder + "\\replay8_game.exe").c_str(), FALSE) ||
      !CopyFileA((bin + "\\Tamsel.dll").c_str(), (folder + "\\Tamsel.dll").c_str(), FALSE) ||
      !CopyFileA((bin + "\\Pashet.dll").c_str(), (folder + "\\d3d8.dll").c_str(), FALSE))
    return -1;
  return RunProgram(folder + "\\replay8_game.exe", "d3d8.dll " + std::to_string(frames) + " probe", folder);
}

int RunReplayGameUncaptured(const std::string& folder, int frames) {
  return RunProgram(BinFolder() + "\\replay8_game.exe", "system " + std::to_string(frames), folder);
}

int CaptureSample8(const std::string& folder, int frames, int stillFrames) {
  const std::string bin = BinFolder();
  if (!CopyFileA((bin + "\\sample8.exe").c_str(), (folder + "\\sample8.exe").c_str(), FALSE) ||
      !CopyFileA((bin + "\\Tamsel.dll").c_str(), (folder + "\\Tamsel.dll").c_str(), FALSE) ||
      !CopyFileA((bin + "\\Pashet.dll").c_str(), (folder + "\\d3d8.dll").c_str(), FALSE))
    return -1;
  return RunProgram(folder + "\\sample8.exe",
                    "-frames " + std::to_string(frames) + " -still " + std::to_string(stillFrames) + " -fps 0", folder);
}

// The scenarios go in unquoted, so words separated by spaces arrive as separate arguments.
int CaptureResourcesGame(const std::string& folder, const std::string& scenarios) {
  return RunProgram(BinFolder() + "\\resources8_game.exe", "\"" + BinFolder() + "\\Tamsel.dll\" " + scenarios,
                    folder);
}

// Reads hexadecimal numbers until the end or the first text that is none. A missing file gives an
// empty list, so callers check the count.
std::vector<uint32_t> ReadFrameHashes(const std::string& folder) {
  std::vector<uint32_t> hashes;
  FILE* file = std::fopen((folder + "\\frames.txt").c_str(), "r");
  if (!file) return hashes;
  unsigned int hash = 0;
  while (std::fscanf(file, "%x", &hash) == 1) hashes.push_back(hash);
  std::fclose(file);
  return hashes;
}

namespace {
const char* const StreamNames[3] = {"comstream.rbq", "bufstream.rbq", "texstream.rbq"};
}  // namespace

// The folder may exist already, so its creation is not checked; a folder that could not be made
// shows as a failed copy. All three streams must be there.
bool CopyCapture(const std::string& from, const std::string& to) {
  CreateDirectoryA(to.c_str(), nullptr);
  for (const char* name : StreamNames)
    if (!CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE)) return false;
  return true;
}

std::vector<uint8_t> ReadWholeStream(const std::string& path) {
  std::vector<uint8_t> bytes;
  StreamFile* stream = OpenStream(path.c_str(), STREAM_READ | STREAM_COMPRESSED);
  if (!stream) return bytes;
  uint8_t chunk[65536];
  uint32_t got = 0;
  // Only a short read ends the loop. A stream of exactly 65536 bytes takes two rounds, the second
  // returning 0.
  do {
    ReadStream(stream, chunk, sizeof chunk, &got);
    bytes.insert(bytes.end(), chunk, chunk + got);
  } while (got == sizeof chunk);
  CloseStream(stream);
  return bytes;
}

bool WriteWholeStream(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The path alone tells the kind of stream, so a rewritten command stream must keep this name.
  const bool command = path.find("comstream") != std::string::npos;
  // The capture library's flags: small blocks for the command stream.
  const uint32_t flags = STREAM_WRITE | STREAM_COMPRESSED | STREAM_OVERLAPPED | (command ? STREAM_PRECACHE : 0);
  StreamFile* stream = OpenStream(path.c_str(), flags);
  if (!stream) return false;
  uint32_t written = 0;
  // Empty content skips the write but still leaves a stream file, and 0 written equals size 0, so
  // the result is true.
  if (!bytes.empty()) WriteStream(stream, bytes.data(), static_cast<uint32_t>(bytes.size()), &written);
  CloseStream(stream);
  return written == bytes.size();
}

// An empty pattern is found at 0, except in empty bytes, where the result is -1.
int64_t Find(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& pattern) {
  auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  return at == bytes.end() ? -1 : at - bytes.begin();
}
