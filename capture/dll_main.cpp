// Entry of Tamsel.dll: pins itself at load, and at process end frees the real Direct3D
// libraries and closes the streams so that their last blocks reach the files.
#include <windows.h>
#include "capture_state.h"
#include "real_direct3d.h"
#include "module_pin.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      PinOwnModule(module, reinterpret_cast<const void*>(&DllMain));
      break;
    case DLL_PROCESS_DETACH:
      FreeRealDirect3D();
      CloseCaptureStreams();  // leaked intercepts write no destruction records
      break;
    default:
      break;
  }
  return TRUE;
}
