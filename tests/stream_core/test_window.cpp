/*
 * Registers its window class on the first call, then creates an overlapped window of it that stays
 * hidden, as the style lacks WS_VISIBLE.
 */
#include "test_window.h"

HWND CreateTestWindow(int width, int height) {
  static const char* const className = "StreamCoreTestWindow";
  static bool registered = false;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // A second registration under the same name would fail.
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = instance;
    wc.lpszClassName = className;
    registered = RegisterClassA(&wc) != 0;
  }
  return CreateWindowA(className, "stream core test", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr, nullptr,
                       instance, nullptr);
}
