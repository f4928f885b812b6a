// The Direct3D 9 half of the recording factory (d3d8.h and d3d9.h never meet).
#include <d3d9.h>
#include "recording_factory.h"
#include "replay_factory.h"

ReplayObject* CreateDirect3D9Replay(IUnknown* real, ObjectTable* table, HWND window) {
  IUnknown* asked = nullptr;
  bool isTop = real && SUCCEEDED(real->QueryInterface(IID_IDirect3D9, reinterpret_cast<void**>(&asked)));
  if (asked) asked->Release();
  return MakeStandIn(Factory9, real, table, window, isTop);
}
