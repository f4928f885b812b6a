// Captures made by the real capture library: the project's test programs run as processes in a
// folder of their own, with Tamsel.dll loaded by path or Pashet standing in for d3d8.dll, and
// the streams they leave there, read and rewritten whole for damaged copies.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The folder of the running test, which holds the build's programs and libraries.
std::string BinFolder();
// Runs `exe` with `arguments` and `folder` as its current directory and waits for its end.
// The exit code, or -1 when it could not start or did not end within two minutes.
int RunProgram(const std::string& exe, const std::string& arguments, const std::string& folder);

// The replay test game through Tamsel.dll for `frames` frames; its "frames.txt" stays in the
// folder. The game's exit code.
int CaptureReplayGame(const std::string& folder, int frames);
// The same game probing (its "probe" mode) through Pashet as d3d8.dll, copied with Tamsel.dll
// and the game into the folder (WINEDLLOVERRIDES must prefer native d3d8 for it).
int CaptureProbingGame(const std::string& folder, int frames);
// The same game on the system's d3d8.dll, without capture.
int RunReplayGameUncaptured(const std::string& folder, int frames);
// The sample program, which imports d3d8.dll: Pashet as d3d8.dll in the folder leads it into
// Tamsel (WINEDLLOVERRIDES must prefer native d3d8 for it).
int CaptureSample8(const std::string& folder, int frames, int stillFrames);
// The resource test game through Tamsel.dll with the given scenarios.
int CaptureResourcesGame(const std::string& folder, const std::string& scenarios);

// The hashes of "frames.txt" in a folder.
std::vector<uint32_t> ReadFrameHashes(const std::string& folder);

// The three stream files of a capture folder copied into another.
bool CopyCapture(const std::string& from, const std::string& to);
// Every byte that a stream file decodes to; empty when it does not open.
std::vector<uint8_t> ReadWholeStream(const std::string& path);
// Writes bytes as a stream file the way the capture library writes that stream.
bool WriteWholeStream(const std::string& path, const std::vector<uint8_t>& bytes);
// The offset of the first occurrence of `pattern`, or -1.
int64_t Find(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& pattern);
