// The start-up test game: runs the steps named on its command line in order and appends one
// line per step to "report.txt" in its current directory. It releases nothing at the end, like
// a game that simply exits.
#pragma once
#include <windows.h>
#include <unknwn.h>
#include <string>
#include "game_report.h"

// Whether the table of a COM object lies in the named module ("Tamsel.dll"): an intercept.
bool LivesIn(const void* object, const char* moduleName);

// The system's own library, by absolute path (a proxy in the game folder has the same name).
HMODULE LoadSystemLibrary(const char* fileName);

// A small visible window for device creation, made on first use.
HWND GameWindow();

// The bytes of a result or out-data, so that an intercept's and a real object's can be compared.
template <class T>
std::string Bytes(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

// The export `name` of `module` as a function of type Fn; null without the module or export.
template <class Fn>
Fn ExportOf(HMODULE module, const char* name) {
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// A top-level object made by the system's own library, bypassing any capture; null when that
// cannot be had.
template <class Object>
Object* CreateSystemObject(const char* fileName, const char* createName, UINT sdkVersion) {
  typedef Object*(WINAPI * CreateFn)(UINT);
  CreateFn create = ExportOf<CreateFn>(LoadSystemLibrary(fileName), createName);
  return create ? create(sdkVersion) : nullptr;
}

// The reference step: QueryInterface for IUnknown, the object's own and a foreign interface,
// then AddRef and Release, reported as `name`; the two query references are given back.
template <class Object>
void ReportReferenceCalls(const char* name, Object* d3d, REFIID ownIid, REFIID otherIid) {
  void* unknown = nullptr;
  void* own = nullptr;
  void* other = reinterpret_cast<void*>(1);
  HRESULT hrUnknown = d3d->QueryInterface(IID_IUnknown, &unknown);
  HRESULT hrOwn = d3d->QueryInterface(ownIid, &own);
  HRESULT hrOther = d3d->QueryInterface(otherIid, &other);
  ULONG added = d3d->AddRef();
  ULONG released = d3d->Release();
  Report("%s unknown=0x%08lx self=%d own=0x%08lx self=%d other=0x%08lx null=%d addref=%lu release=%lu", name,
         hrUnknown, unknown == d3d, hrOwn, own == d3d, hrOther, other == nullptr, added, released);
  d3d->Release();
  d3d->Release();
}

// Loops for the race step: n times create an object with the loaded creation function, call it
// RaceCallsPerObject times and release it. Run from several threads at once.
void RaceLoop8(int times);
void RaceLoop9(int times);

// Each returns false when the step is not one of its API.
bool RunStep8(const std::string& step);
bool RunStep9(const std::string& step);
