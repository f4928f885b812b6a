// Stands in for the replay of each API in tests of the sessions: records what the session
// hands over and makes a small replay object around the real Direct3D object.
#pragma once
#include <vector>
#include <windows.h>
#include <unknwn.h>

class ObjectTable;
class ReplayObject;

struct FactoryCall {
  IUnknown* real = nullptr;
  ObjectTable* table = nullptr;
  HWND window = nullptr;
  bool isTheApisTopObject = false;  // the real object answers the API's IDirect3D8/9 identifier
  unsigned madeId = 0;
};

struct RecordingFactory {
  bool makeObjects = true;  // false: the factory returns null, as a failed replay would
  std::vector<FactoryCall> calls;
};

extern RecordingFactory Factory8;
extern RecordingFactory Factory9;

// Records the call in factory and, when it makes objects, registers a stand-in that owns real.
ReplayObject* MakeStandIn(RecordingFactory& factory, IUnknown* real, ObjectTable* table, HWND window,
                          bool isTopObject);
