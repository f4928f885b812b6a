// Stands in until the Direct3D 8 replay exists: a recording that creates an IDirect3D8 then
// ends its playback with E_FAIL. The Direct3D 8 replay deletes this file and defines
// CreateDirect3D8Replay in player/d3d8/.
#include "replay_factory.h"

ReplayObject* CreateDirect3D8Replay(IUnknown*, ObjectTable*, HWND) { return nullptr; }
