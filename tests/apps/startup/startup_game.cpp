/*
 * Runs a scripted sequence of Direct3D calls: main offers each argument to RunStep8 and then to
 * RunStep9, except "race=", which it handles itself by running both race loops on four threads.
 * The steps keep their objects between arguments, so the order on the command line matters. The
 * helpers here tell which module an object's table lies in, load libraries from the system
 * directory and provide one shared window.
 */
#include <cstdio>
#include <cstdlib>
#include "game_common.h"

bool LivesIn(const void* object, const char* moduleName) {
  HMODULE expected = GetModuleHandleA(moduleName);
  if (!object || !expected) return false;
  // A COM object begins with the pointer to its method table, so the table's address tells which
  // module implements it.
  const void* table = *static_cast<const void* const*>(object);
  HMODULE owner = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     static_cast<LPCSTR>(table), &owner);
  return owner == expected;
}

HMODULE LoadSystemLibrary(const char* fileName) {
  char path[MAX_PATH + 32];
  UINT length = GetSystemDirectoryA(path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  lstrcatA(path, "\\");
  lstrcatA(path, fileName);
  return LoadLibraryA(path);
}

HWND GameWindow() {
  static HWND window = nullptr;
  if (window) return window;
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "StartupGame";
  RegisterClassA(&windowClass);
  window = CreateWindowA("StartupGame", "startup game", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 160, 120, nullptr,
                         nullptr, windowClass.hInstance, nullptr);
  return window;
}

namespace {

struct RaceThread {
  void (*loop)(int);
  int times;
};

DWORD WINAPI RunRaceThread(void* parameter) {
  RaceThread* thread = static_cast<RaceThread*>(parameter);
  thread->loop(thread->times);
  return 0;
}

// Two Direct3D 8 and two Direct3D 9 threads creating, calling and releasing at once.
void Race(int times) {
  // The threads receive pointers into work, which stays valid because Race waits for them before
  // it returns.
  RaceThread work[4] = {{RaceLoop8, times}, {RaceLoop9, times}, {RaceLoop8, times}, {RaceLoop9, times}};
  HANDLE threads[4];
  for (int i = 0; i < 4; ++i) threads[i] = CreateThread(nullptr, 0, RunRaceThread, &work[i], 0, nullptr);
  WaitForMultipleObjects(4, threads, TRUE, INFINITE);
  for (HANDLE thread : threads) CloseHandle(thread);
  Report("race %d", times);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string step = argv[i];
    if (step.rfind("race=", 0) == 0) {
      Race(std::atoi(step.c_str() + 5));
    } else if (!RunStep8(step) && !RunStep9(step)) {
      Report("unknown step %s", step.c_str());
    }
  }
  return 0;
}
