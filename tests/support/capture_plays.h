// Captures played by real Korvel processes in several modes, all at once: each capture's streams
// copied into a folder of their own per mode (a benchmark writes its log there), every process
// run through RunPrograms.
#pragma once
#include <windows.h>
#include <functional>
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

// The plays of capture `name` of `group`: the first call for a group plays every capture that
// `groupCaptures` lists for it (as PlayCaptures does) and keeps their plays for the process.
// A capture it does not list has no plays.
const CapturePlays& PlaysInGroup(const std::string& group, const std::string& name,
                                 const std::function<std::vector<std::pair<std::string, std::string>>()>& groupCaptures,
                                 const std::vector<PlayMode>& modes, int parallel, DWORD timeoutMs);
