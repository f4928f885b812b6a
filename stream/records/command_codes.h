// The record vocabulary shared by the capture library, the player and the dumper.
#pragma once
#include <cstdint>

// Records on object 0.
enum GlobalCommandCode : uint16_t {
  GlobalCmdDestroyObject = 0,
  GlobalCmdCreateObject = 1,
  GlobalCmdTimerFrequency = 2,
  GlobalCmdFrameEnd = 3,
  GlobalCmdPresentBegin = 4,
  GlobalCmdMarkerOn = 5,
  GlobalCmdMarkerOff = 6,
  GlobalCmdDirect3DCreate8 = 8,
  GlobalCmdDirect3DCreate9 = 9,
};

// Records on interface objects: one code per recorded method, the same in both APIs; width
// variants of one method take consecutive codes and end in 8, 16 or 32.
enum CommandCode : uint16_t {
  CmdQueryInterface = 16,
  CmdAddRef = 17,
  CmdRelease = 18,
  // (the full list follows)
};
