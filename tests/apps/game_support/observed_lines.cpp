/*
 * Keeps one file handle for the whole program and sends results and byte dumps through Line to it.
 * OpenObserved must therefore have succeeded before Line, R or Hex is called, and none of them may
 * follow CloseObserved. The window, library and memory helpers do not touch that handle.
 */
#include "observed_lines.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
FILE* observed = nullptr;
}

bool OpenObserved() {
  observed = fopen("observed.txt", "w");
  return observed != nullptr;
}

void CloseObserved() { fclose(observed); }

void Line(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vfprintf(observed, format, args);
  va_end(args);
  fputc('\n', observed);
  fflush(observed);
}

HRESULT R(const char* call, HRESULT hr) {
  Line("%s %08lX", call, static_cast<unsigned long>(hr));
  return hr;
}

void Hex(const char* name, const void* data, size_t n) {
  std::string text = std::string("#hex ") + name + " ";
  const uint8_t* p = static_cast<const uint8_t*>(data);
  char two[3];
  for (size_t i = 0; i < n; ++i) {
    snprintf(two, sizeof(two), "%02X", p[i]);
    text += two;
  }
  Line("%s", text.c_str());
}

// 32-bit FNV-1a: xor first, then multiply, wrapping modulo 2^32. Empty input gives the starting
// value 2166136261.
uint32_t Fnv(const void* data, size_t n) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const uint8_t*>(data)[i]) * 16777619u;
  return h;
}

const void* AtEndOfPage(const void* data, size_t n) {
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  // Rounds n up to whole pages: with 4096-byte pages, n = 5000 gives span 8192 and data starting
  // at offset 3192. For n = 0 the result points at the inaccessible page itself.
  size_t page = si.dwPageSize, span = (n + page - 1) / page * page;
  if (span == 0) span = page;
  uint8_t* base = static_cast<uint8_t*>(VirtualAlloc(nullptr, span + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  if (!base) return nullptr;
  DWORD old;
  VirtualProtect(base + span, page, PAGE_NOACCESS, &old);
  uint8_t* at = base + span - n;
  std::memcpy(at, data, n);
  return at;
}

HWND CreateGameWindow(const char* name, int size) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
  return CreateWindowExA(0, wc.lpszClassName, name, WS_POPUP | WS_VISIBLE, 0, 0, size, size, nullptr, nullptr,
                         wc.hInstance, nullptr);
}

// Writes *throughCapture only for a library path, so the caller must initialise it.
HMODULE LoadDirect3DLibrary(const char* library, const char* systemDll, bool* throughCapture) {
  std::string path = library;
  if (path == "system") {
    char dir[MAX_PATH];
    GetSystemDirectoryA(dir, MAX_PATH);
    path = std::string(dir) + "\\" + systemDll;
  } else {
    *throughCapture = true;
  }
  return LoadLibraryA(path.c_str());
}
