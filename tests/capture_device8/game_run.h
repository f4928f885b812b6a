// The Direct3D 8 test game, run as its own process in a fresh folder.
#pragma once
#include "device_game_run.h"

class GameRun : public DeviceGameRun {
 public:
  // The test executable sits beside the build's programs and Tamsel.dll.
  GameRun() : DeviceGameRun("rbq_device8", "device8_game.exe", ExecutableFolder()) {}
};
