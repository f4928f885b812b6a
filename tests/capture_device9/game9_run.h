// The Direct3D 9 test game, run as its own process in a fresh folder.
#pragma once
#include "device_game_run.h"

class Game9Run : public DeviceGameRun {
 public:
  Game9Run() : DeviceGameRun("rbq_device9", "device9_game.exe", BuildBinFolder()) {}
};
