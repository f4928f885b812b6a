// Captures made by the real capture library of the project's Direct3D 9 test programs, run as
// processes in a folder of their own with Tamsel.dll loaded by path, and the streams they leave
// there, copied and rewritten whole for damaged copies.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The replay test game through Tamsel.dll for `frames` frames; its "frames.txt" stays in the
// folder. The game's exit code.
int CaptureReplay9Game(const std::string& folder, int frames);
// The same game probing (its "probe" mode) through Pashet as d3d9.dll, copied with Tamsel.dll
// and the game into the folder (WINEDLLOVERRIDES must prefer native d3d9 for it).
int CaptureProbingReplay9Game(const std::string& folder, int frames);
// The same game on the system's d3d9.dll, without capture.
int RunReplay9GameUncaptured(const std::string& folder, int frames);
// The resource test game through Tamsel.dll with the given scenarios.
int CaptureResources9Game(const std::string& folder, const std::string& scenarios);

// The hashes of "frames.txt" in a folder.
std::vector<uint32_t> ReadFrameHashes(const std::string& folder);

// Writes bytes as a stream file the way the capture library writes that stream.
bool WriteWholeStream(const std::string& path, const std::vector<uint8_t>& bytes);
// The offset of the first occurrence of `pattern`, or -1.
int64_t Find(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& pattern);
