// Keeps a library in its process until the process ends, even when the game frees it.
#pragma once
#include <windows.h>

// Pins `module` through GetModuleHandleExA (looked up at run time: older systems lack it) with
// the address of its own code; without that function, loads the library's own file once more
// and never frees it.
inline void PinOwnModule(HMODULE module, const void* addressInModule) {
  typedef BOOL(WINAPI * GetModuleHandleExAFn)(DWORD, LPCSTR, HMODULE*);
  HMODULE kernel = GetModuleHandleA("KERNEL32");
  GetModuleHandleExAFn getModuleHandleEx = reinterpret_cast<GetModuleHandleExAFn>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "GetModuleHandleExA")));
  if (getModuleHandleEx) {
    HMODULE pinned;
    // 5: GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS
    getModuleHandleEx(5, static_cast<LPCSTR>(addressInModule), &pinned);
    return;
  }
  char path[1024];
  DWORD length = GetModuleFileNameA(module, path, 1023);
  path[length < 1023 ? length : 1023] = '\0';
  LoadLibraryA(path);
}
