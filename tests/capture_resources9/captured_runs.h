// The two runs of the Direct3D 9 resource test game that the tests share, each made once per
// test process on first use: every scenario through Tamsel.dll, and the same scenarios on the
// real runtime alone.
#pragma once
#include <string>
#include <vector>
#include "capture_log.h"
#include "test_files.h"

struct GameRun {
  TempFolder folder{"rbq_res9"};
  int exitCode = -1;
  std::vector<std::string> report;  // the lines of "report.txt"
  std::vector<std::string> errors;  // the lines of "rbq_errors.txt"

  // The report line that begins with `prefix`, or "" when there is none.
  std::string reportLine(const std::string& prefix) const;
};

struct CapturedRun : GameRun {
  CaptureLog log;
  bool loaded = false;
  std::string loadError;
};

// "texels buffers objects shaders orphan" through Tamsel.dll.
const CapturedRun& Captured();
// The same scenarios on the system's Direct3D 9.
const GameRun& Uncaptured();

// Ids of the resources, surfaces and volumes in creation order.
std::vector<uint32_t> ResourceIds(const CaptureLog& log);
// Index of the first record at or after `from` with `code` on an object of `kind`; npos if none.
size_t FindOnKind(const CaptureLog& log, Kind kind, uint16_t code, size_t from = 0);
