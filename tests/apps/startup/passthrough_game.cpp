// A game that imports, by name, other exports of d3d8.dll and d3d9.dll besides the creation
// functions, and Direct3DCreate9Ex. It calls the pass-throughs, then (unless its argument is
// "passthrough-only") the creation functions, and writes what it saw to "report.txt". Lines that
// start with "d3d8 " or "d3d9 " must read the same with and without the capture.
#include <d3d9.h>
#include <cstring>
#include "game_common.h"

extern "C" void* WINAPI Direct3DShaderValidatorCreate9();  // in d3d9.dll, not in d3d9.h

void PassThroughCalls8();
void Create8();

namespace {

bool SystemLibraryLoaded(const char* fileName) {
  char path[MAX_PATH + 32];
  UINT length = GetSystemDirectoryA(path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return false;
  lstrcatA(path, "\\");
  lstrcatA(path, fileName);
  return GetModuleHandleA(path) != nullptr;
}

bool Exists(const char* fileName) { return GetFileAttributesA(fileName) != INVALID_FILE_ATTRIBUTES; }

void PassThroughCalls9() {
  Report("d3d9 D3DPERF_GetStatus=%lu D3DPERF_QueryRepeatFrame=%d", static_cast<unsigned long>(D3DPERF_GetStatus()),
         D3DPERF_QueryRepeatFrame());
  int begin = D3DPERF_BeginEvent(0xff00ff00, L"frame");
  D3DPERF_SetMarker(0xffff0000, L"marker");
  D3DPERF_SetRegion(0xff0000ff, L"region");
  int end = D3DPERF_EndEvent();
  D3DPERF_SetOptions(0);
  Report("d3d9 D3DPERF_BeginEvent=%d D3DPERF_EndEvent=%d", begin, end);
  void* validator = Direct3DShaderValidatorCreate9();
  Report("d3d9 Direct3DShaderValidatorCreate9 null=%d", validator == nullptr);
  if (validator) static_cast<IUnknown*>(validator)->Release();
}

}  // namespace

int main(int argc, char** argv) {
  bool passThroughOnly = argc > 1 && std::strcmp(argv[1], "passthrough-only") == 0;
  // Before any Direct3D 9 call: a Direct3D 8 pass-through must not bring in the system's d3d9.
  PassThroughCalls8();
  Report("after d3d8 calls system-d3d9-loaded=%d", SystemLibraryLoaded("d3d9.dll"));
  PassThroughCalls9();
  Report("after pass-throughs comstream=%d", Exists("comstream.rbq"));
  if (passThroughOnly) return 0;

  IDirect3D9Ex* ex = reinterpret_cast<IDirect3D9Ex*>(1);
  HRESULT hr = Direct3DCreate9Ex(D3D_SDK_VERSION, &ex);
  Report("create9ex hr=%08lx null=%d", static_cast<unsigned long>(hr), ex == nullptr);
  if (SUCCEEDED(hr) && ex) ex->Release();
  // The fallback of a game that finds no Direct3D 9Ex.
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  Report("create9 null=%d", d3d == nullptr);
  if (d3d) d3d->Release();
  Create8();
  return 0;
}
