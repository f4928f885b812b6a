// Loading the system's own Direct3D libraries.
#pragma once
#include <windows.h>

// Loads fileName from the system directory by its absolute path, so that a copy beside the
// player (such as the capture proxy) is never the one loaded. Null when the library cannot be
// loaded or the path would not fit the 1024-character buffer.
HMODULE LoadSystemLibrary(const wchar_t* fileName);
