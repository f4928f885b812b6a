/*
 * Launches the resource test game in a temporary folder, then splits the files it leaves there
 * into lines for the tests to compare. The captured and the uncaptured run differ in the library
 * argument, and only the captured one goes on to load a record log. The lookups at the end read
 * that log without changing it.
 */
#include "captured_runs.h"
#include "test_process.h"

namespace {
const char* const Scenarios = "texels buffers objects shaders orphan";

void Run(GameRun& run, const std::string& library) {
  // The library is quoted so that a path with spaces stays one argument, while the scenario names
  // are left bare and arrive as five.
  run.exitCode = RunAndWait(BuildBinFolder() + "\\resources9_game.exe", "\"" + library + "\" " + Scenarios,
                            run.folder.path());
  run.report = TextLines(run.folder.readFile("report.txt"));
  run.errors = TextLines(run.folder.readFile("rbq_errors.txt"));
}
}  // namespace

std::string GameRun::reportLine(const std::string& prefix) const {
  // The first match wins, so a numbered prefix needs its trailing space: "buffer 1" would also
  // match the line of buffer 10.
  for (const std::string& line : report)
    if (line.compare(0, prefix.size(), prefix) == 0) return line;
  return std::string();
}

// Function statics: their folders are removed when the test process ends.
const CapturedRun& Captured() {
  static CapturedRun run;
  static bool made = false;
  if (!made) {
    // Set before the run, so a failed launch is kept as it is and later callers see the same exit
    // code instead of starting the game again in a used folder.
    made = true;
    Run(run, BuildBinFolder() + "\\Tamsel.dll");
    run.loaded = run.log.load(run.folder.path(), &run.loadError);
  }
  return run;
}

const GameRun& Uncaptured() {
  static GameRun run;
  static bool made = false;
  if (!made) {
    made = true;
    Run(run, "system");
  }
  return run;
}

std::vector<uint32_t> ResourceIds(const CaptureLog& log) {
  std::vector<uint32_t> ids;
  for (uint32_t id : log.createdIds()) {
    switch (log.kindOf(id)) {
      case Kind::Texture:
      case Kind::CubeTexture:
      case Kind::VolumeTexture:
      case Kind::Surface:
      case Kind::Volume:
      case Kind::VertexBuffer:
      case Kind::IndexBuffer: ids.push_back(id); break;
      default: break;
    }
  }
  return ids;
}

size_t FindOnKind(const CaptureLog& log, Kind kind, uint16_t code, size_t from) {
  const std::vector<Record>& records = log.records();
  for (size_t i = from; i < records.size(); ++i)
    if (records[i].kind == kind && records[i].code == code) return i;
  return CaptureLog::npos;
}
