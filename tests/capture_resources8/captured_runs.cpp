/*
 * Plays the test game for each scenario set and keeps the result in a function-local static, which
 * every later call returns. Each accessor sets its flag before it starts the game, so a failed run
 * is not repeated but stays readable in exitCode and loaded.
 */
#include "captured_runs.h"
#include <windows.h>

namespace {
void Capture(CapturedRun& run, const std::string& scenarios) {
  run.exitCode = run.game.run(scenarios);
  run.loaded = run.log.load(run.game.folder(), &run.loadError);
}
}  // namespace

const CapturedRun& TransferRun() {
  static CapturedRun run;
  static bool done = false;
  if (!done) {
    done = true;
    Capture(run, "texels buffers");
  }
  return run;
}

const CapturedRun& ObjectRun() {
  static CapturedRun run;
  static bool done = false;
  if (!done) {
    done = true;
    Capture(run, "objects orphan");
  }
  return run;
}

const CapturedRun& UncapturedTransferRun() {
  static CapturedRun run;
  static bool done = false;
  if (!done) {
    done = true;
    // A folder where the command stream should be: its creation fails, capture stays off.
    CreateDirectoryA(run.game.file("comstream.rbq").c_str(), nullptr);
    // No log is loaded here, so loaded stays false.
    run.exitCode = run.game.run("texels buffers");
  }
  return run;
}

std::vector<uint32_t> ResourceIds(const CaptureLog& log) {
  std::vector<uint32_t> ids;
  for (uint32_t id : log.createdIds()) {
    Kind kind = log.kindOf(id);
    // An object of Kind::Unknown also passes as a resource.
    if (kind != Kind::Direct3D && kind != Kind::Device) ids.push_back(id);
  }
  return ids;
}
