// Pashet.dll: copied into a game's folder as d3d8.dll or d3d9.dll, it leads the game's creation
// calls into Tamsel.dll, and every other export of the system library it stands in for to
// Tamsel's pass-through of it. It has no run-time library: its whole code is the entry point and
// jumps through the import table, so no frame of it stays on the stack and arguments and result
// pass untouched.
#include <windows.h>
#include "../capture/module_pin.h"
#include "../capture/system_exports.h"

// Tamsel's exports, bound by the loader through Pashet's import table (__imp__NAME comes from
// Tamsel's import library).
#define FORWARD_ASM(index, exportName, systemName, library, argumentBytes, missingResult) \
  ".globl _Forward" #exportName "\n"                                                     \
  "_Forward" #exportName ":\n"                                                           \
  "  jmp *__imp__" #exportName "\n"

// DebugSetMute is in both system libraries: the file name this copy was given decides.
extern "C" {
BOOL pashetIsD3D8 = FALSE;
}

asm(".text\n"
    ".globl _ForwardDirect3DCreate8\n"
    "_ForwardDirect3DCreate8:\n"
    "  jmp *__imp__Direct3DCreate8\n"
    ".globl _ForwardDirect3DCreate9\n"
    "_ForwardDirect3DCreate9:\n"
    "  jmp *__imp__Direct3DCreate9\n"
    ".globl _ForwardDirect3DCreate9Ex\n"
    "_ForwardDirect3DCreate9Ex:\n"
    "  jmp *__imp__Direct3DCreate9Ex\n"
    ".globl _ForwardDebugSetMute\n"
    "_ForwardDebugSetMute:\n"
    "  cmpl $0, _pashetIsD3D8\n"
    "  jne _ForwardDebugSetMute8\n"
    "  jmp _ForwardDebugSetMute9\n"
    SYSTEM_PASS_THROUGHS(FORWARD_ASM));

namespace {

// Whether the file name of `module` (after the last path separator) starts with "d3d8",
// in any case.
BOOL NamedD3D8(HMODULE module) {
  char path[1024];
  DWORD length = GetModuleFileNameA(module, path, 1023);
  if (length == 0 || length >= 1023) return FALSE;
  DWORD start = 0;
  for (DWORD i = 0; i < length; ++i)
    if (path[i] == '\\' || path[i] == '/') start = i + 1;
  const char* expected = "d3d8";
  for (DWORD i = 0; i < 4; ++i) {
    char c = path[start + i];  // the terminating zero ends a shorter name
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != expected[i]) return FALSE;
  }
  return TRUE;
}

}  // namespace

extern "C" BOOL WINAPI PashetEntry(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    // Pinned so that a game's FreeLibrary never unloads the code its Direct3D objects run through.
    PinOwnModule(module, reinterpret_cast<const void*>(&PashetEntry));
    pashetIsD3D8 = NamedD3D8(module);
  }
  return TRUE;
}
