// The player's Direct3D 9 replay driven inside the test process (see ReplayRunCore): object 0
// makes the Direct3DCreate9 replay object through CreateDirect3D9Replay.
#pragma once
#include <string>
#include "replay_run_core.h"

class Device9Replay;

class Replay9Run : public ReplayRunCore {
 public:
  explicit Replay9Run(const std::string& folder);
  // The first live device replay object, or null.
  Device9Replay* device() const;
};
