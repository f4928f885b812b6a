// Runs a test game in a prepared game folder and gathers what the capture left: the game's
// report, the error log and the command stream split into records.
#pragma once
#include <string>
#include <vector>
#include "command_records.h"
#include "game_folder.h"

struct CaptureRun {
  int exitCode = -1;
  std::vector<std::string> report;
  std::string errorLog;
  bool commandStreamRead = false;
  std::vector<Record> records;
  std::string splitError;  // empty when the command stream split cleanly to its end
};

CaptureRun RunGame(GameFolder& folder, const std::string& steps, const std::string& exe = "startup_game.exe");

// The records of startup_calls' top-level calls on the object `id` (TopLevelCalls of the test
// game), in call order.
std::vector<Expect> TopLevelCallRecords8(uint32_t id);
std::vector<Expect> TopLevelCallRecords9(uint32_t id);

// [id][44] of a Direct3D 8 or 9 CreateDevice on `adapter` with the given present values; null
// present parameters are expected as zeros.
Expect CreateDeviceRecord(uint32_t id, bool direct3D9, uint32_t adapter, const void* presentValuesOrNull);

std::vector<Expect> Concat(std::vector<Expect> a, const std::vector<Expect>& b);
