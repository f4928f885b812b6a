// The Direct3D 8 half of the recording factory (d3d8.h and d3d9.h never meet).
#include <d3d8.h>
#include "recording_factory.h"
#include "replay_factory.h"

ReplayObject* CreateDirect3D8Replay(IUnknown* real, ObjectTable* table, HWND window) {
  IUnknown* asked = nullptr;
  bool isTop = real && SUCCEEDED(real->QueryInterface(IID_IDirect3D8, reinterpret_cast<void**>(&asked)));
  if (asked) asked->Release();
  return MakeStandIn(Factory8, real, table, window, isTop);
}
