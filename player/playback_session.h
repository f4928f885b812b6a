// Object 0 of the player's object table: executes the global commands of the command stream.
#pragma once
#include <cstdint>
#include <windows.h>
#include <unknwn.h>
#include "object_table.h"
#include "playback_clock.h"

// The part that DemoSession and BenchmarkSession share: the global commands that do not
// depend on the mode, and the system Direct3D libraries that recordings create objects from.
class PlaybackSession : public ReplayObject {
 public:
  ~PlaybackSession() override;  // frees d3d9.dll, then d3d8.dll, when loaded

 protected:
  PlaybackSession(ObjectTable* table, PlaybackClock* clock);

  // Codes 0, 1, 8, 9 and every code that no session knows (a message and E_FAIL).
  int32_t handleSharedCommand(uint16_t code, StreamFile** streams);
  // Reads the u64 of a timer record (codes 3 to 6); false when the payload was cut short.
  static bool readTimestamp(StreamFile** streams, uint16_t code, uint64_t* time);
  // Reads the frequency of code 2; false when the payload was cut short.
  static bool readTimerFrequency(StreamFile** streams, uint16_t code, uint64_t* frequency);

  bool loadDirect3D8();
  bool loadDirect3D9();

  typedef IUnknown*(WINAPI* Direct3DCreateFunction)(UINT sdkVersion);
  HMODULE d3d8Module = nullptr;
  Direct3DCreateFunction create8 = nullptr;
  HMODULE d3d9Module = nullptr;
  Direct3DCreateFunction create9 = nullptr;
  PlaybackClock* clock;

 private:
  int32_t createDirect3D8(StreamFile** streams);
  int32_t createDirect3D9(StreamFile** streams);
  int32_t unknownCommand(StreamFile** streams);
};
