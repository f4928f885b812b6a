// The system's own Direct3D 8 and 9 libraries, loaded by absolute path from the system
// directory, so that a proxy named d3d8.dll or d3d9.dll in the game's folder is never loaded
// a second time in their place.
#pragma once
#include <windows.h>

// The real creation function (returns an IDirect3D8* or IDirect3D9*).
typedef void* (WINAPI* Direct3DCreateFn)(UINT SDKVersion);

// Loads the library on the first call that finds it missing and looks up its creation
// function; null while the library or the function cannot be had (a later call tries again).
Direct3DCreateFn LoadRealD3D8();
Direct3DCreateFn LoadRealD3D9();

// The same libraries for the pass-throughs of their other exports: loaded on the first call
// that finds them missing, null while they cannot be had.
HMODULE RealD3D8Module();
HMODULE RealD3D9Module();

// At process end: frees the Direct3D 8 library, then the Direct3D 9 library, each if loaded.
void FreeRealDirect3D();
