// The player's Direct3D 8 replay driven inside the test process (see ReplayRunCore): object 0
// makes the Direct3DCreate8 replay object through CreateDirect3D8Replay.
#pragma once
#include <string>
#include "replay_run_core.h"

class Device8Replay;

class ReplayRun : public ReplayRunCore {
 public:
  explicit ReplayRun(const std::string& folder);
  // The first live device replay object, or null.
  Device8Replay* device() const;
};
