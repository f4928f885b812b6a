// What the device test games share: "observed.txt", the lines they write into it for the tests,
// and the scaffolding around the device (window, library, memory that faults past its end).
#pragma once
#include <windows.h>
#include <unknwn.h>
#include <cstddef>
#include <cstdint>
#include <vector>

// Opens "observed.txt" in the current directory; false when it cannot be written.
bool OpenObserved();
void CloseObserved();
// One line, printf-style, without its line end; flushed at once so a crash keeps it.
void Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Result of a call, compared between the two runs.
HRESULT R(const char* call, HRESULT hr);
// "#hex NAME BYTES": bytes the tests decode themselves.
void Hex(const char* name, const void* data, size_t n);
uint32_t Fnv(const void* data, size_t n);

// An object that answers no interface: what a game might pass by mistake.
struct ForeignObject : IUnknown {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

// `data` copied to end right before an inaccessible page: reading one byte more faults.
const void* AtEndOfPage(const void* data, size_t n);
inline const void* AtEndOfPage(const std::vector<uint8_t>& bytes) { return AtEndOfPage(bytes.data(), bytes.size()); }

// A visible popup window of `size` square pixels whose class and title are `name`.
HWND CreateGameWindow(const char* name, int size);
// LIBRARY as the games take it: "system" for `systemDll` of the system directory, else the
// path of a library (the build's Tamsel.dll), which sets *throughCapture.
HMODULE LoadDirect3DLibrary(const char* library, const char* systemDll, bool* throughCapture);
