#include <cstdarg>
#include <cstdio>
#include "game_common.h"

void Report(const char* format, ...) {
  FILE* report = std::fopen("report.txt", "a");
  if (!report) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(report, format, args);
  va_end(args);
  std::fputc('\n', report);
  std::fclose(report);  // every line reaches the file even if a later step crashes
}

bool LivesIn(const void* object, const char* moduleName) {
  HMODULE expected = GetModuleHandleA(moduleName);
  if (!object || !expected) return false;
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

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string step = argv[i];
    if (!RunStep8(step) && !RunStep9(step)) Report("unknown step %s", step.c_str());
  }
  return 0;
}
