/*
 * Keeps one record per Direct3D version, which LoadModule fills on demand and Free empties. Load
 * and the module getters all go through LoadModule, so creation calls and pass-throughs share one
 * handle.
 */
#include "real_direct3d.h"
#include "capture_state.h"

namespace {

struct RealLibrary {
  const char* fileName;      // appended to the system directory
  const char* functionName;
  HMODULE module;
  Direct3DCreateFn create;
};

RealLibrary realD3D8 = {"\\d3d8.dll", "Direct3DCreate8", nullptr, nullptr};
RealLibrary realD3D9 = {"\\D3D9.dll", "Direct3DCreate9", nullptr, nullptr};

HMODULE LoadModule(RealLibrary& library) {
  CaptureCallGuard lock;  // two threads' first calls must not load it twice
  if (!library.module) {
    char path[1024];
    UINT length = GetSystemDirectoryA(path, 1023);
    // A buffer too small makes GetSystemDirectoryA return the size it needs, so this refuses that
    // case too. Length 1015 plus 9 for the file name gives 1024, leaving no room for the
    // terminator.
    if (length == 0 || length + lstrlenA(library.fileName) >= sizeof(path)) return nullptr;
    lstrcatA(path, library.fileName);
    library.module = LoadLibraryA(path);
    if (!library.module) return nullptr;
    library.create = reinterpret_cast<Direct3DCreateFn>(
        reinterpret_cast<void*>(GetProcAddress(library.module, library.functionName)));
  }
  return library.module;
}

Direct3DCreateFn Load(RealLibrary& library) {
  // LoadModule takes the guard again, so it must be reentrant.
  CaptureCallGuard lock;
  return LoadModule(library) ? library.create : nullptr;
}

// Takes no guard itself; nulling both fields lets a later load start afresh.
void Free(RealLibrary& library) {
  if (library.module) FreeLibrary(library.module);
  library.module = nullptr;
  library.create = nullptr;
}

}  // namespace

Direct3DCreateFn LoadRealD3D8() { return Load(realD3D8); }
Direct3DCreateFn LoadRealD3D9() { return Load(realD3D9); }
HMODULE RealD3D8Module() { return LoadModule(realD3D8); }
HMODULE RealD3D9Module() { return LoadModule(realD3D9); }

void FreeRealDirect3D() {
  Free(realD3D8);
  Free(realD3D9);
}
