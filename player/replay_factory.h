// Where the sessions hand a new real IDirect3D8 or IDirect3D9 to the replay of its API.
// Each function is defined by the replay of that API (player/d3d8/, player/d3d9/). Includes
// no Direct3D header: the real object travels as the IUnknown it derives from.
#pragma once
#include <windows.h>
#include <unknwn.h>

class ObjectTable;
class ReplayObject;

// Makes the replay object of a recorded IDirect3D8 (or IDirect3D9). realDirect3D is the
// pointer that Direct3DCreate8 (or 9) returned, i.e. the IDirect3D8* (IDirect3D9*) itself; the
// new object takes over its one reference, registers itself in table (so it gets the next
// id) and creates its devices on window, the player window. Null when nothing could be made:
// the reference then stays with the caller, which releases it.
ReplayObject* CreateDirect3D8Replay(IUnknown* realDirect3D, ObjectTable* table, HWND window);
ReplayObject* CreateDirect3D9Replay(IUnknown* realDirect3D, ObjectTable* table, HWND window);
