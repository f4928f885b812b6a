// Captures played by real Korvel processes in several modes, all at once: each capture's streams
// copied into a folder of their own per mode (a benchmark writes its log there), every process
// run through RunPrograms.
#pragma once
#include <windows.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "program_runs.h"
#include "test_files.h"

struct PlayMode {
  const char* name;
  Program program;
  const char* options;  // more of Korvel's options
};

struct CapturePlays {
  std::vector<std::unique_ptr<TempFolder>> folders;  // by mode
  std::vector<RunOutcome> outcomes;                  // by mode; a mode whose copy failed has none
};

// Every capture (a name and its stream folder) in every mode, `parallel` processes at a time;
// the plays by the captures' names.
std::map<std::string, CapturePlays> PlayCaptures(const std::vector<std::pair<std::string, std::string>>& captures,
                                                 const std::vector<PlayMode>& modes, int parallel, DWORD timeoutMs);
