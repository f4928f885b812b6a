// Stands in until the Direct3D 9 replay exists: a recording that creates an IDirect3D9 then
// ends its playback with E_FAIL. The Direct3D 9 replay deletes this file and defines
// CreateDirect3D9Replay in player/d3d9/.
#include "replay_factory.h"

ReplayObject* CreateDirect3D9Replay(IUnknown*, ObjectTable*, HWND) { return nullptr; }
