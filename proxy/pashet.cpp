// Pashet.dll: copied into a game's folder as d3d8.dll or d3d9.dll, it leads the game's two
// creation calls into Tamsel.dll. It has no run-time library: its whole code is the entry point
// and two jumps through the import table, so no frame of it stays on the stack and arguments
// and result pass untouched.
#include <windows.h>
#include "../capture/module_pin.h"

// Tamsel's exports, bound by the loader through Pashet's import table (__imp__Direct3DCreate8
// and __imp__Direct3DCreate9 come from Tamsel's import library).
asm(".text\n"
    ".globl _ForwardDirect3DCreate8\n"
    "_ForwardDirect3DCreate8:\n"
    "  jmp *__imp__Direct3DCreate8\n"
    ".globl _ForwardDirect3DCreate9\n"
    "_ForwardDirect3DCreate9:\n"
    "  jmp *__imp__Direct3DCreate9\n");

extern "C" BOOL WINAPI PashetEntry(HINSTANCE module, DWORD reason, LPVOID) {
  // Pinned so that a game's FreeLibrary never unloads the code its Direct3D objects run through.
  if (reason == DLL_PROCESS_ATTACH) PinOwnModule(module, reinterpret_cast<const void*>(&PashetEntry));
  return TRUE;
}
