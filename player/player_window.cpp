#include "player_window.h"

#include "loading_screen.h"
#include "player_resources.h"
#include "player_shell.h"

namespace {

// Top-left corner of a width x height window centred on the screen, from the screen's device
// context; the divisions truncate toward zero.
POINT CentredOnScreen(int width, int height) {
  HDC screen = GetDC(nullptr);
  int screenWidth = GetDeviceCaps(screen, HORZRES);
  int screenHeight = GetDeviceCaps(screen, VERTRES);
  ReleaseDC(nullptr, screen);
  POINT corner = {(screenWidth - width) / 2, (screenHeight - height) / 2};
  return corner;
}

}  // namespace

void RegisterPlayerWindowClass(HINSTANCE instance) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = PlayerWndProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_PLAYER));
  wc.hIconSm = LoadIconW(instance, MAKEINTRESOURCEW(IDI_PLAYER_SMALL));
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = PlayerClassName;
  RegisterClassExW(&wc);
}

bool CreatePlayerWindow(HINSTANCE instance, int showCommand, int width, int height) {
  POINT corner = CentredOnScreen(width, height);
  PlayerWindowHandle = CreateWindowExW(0, PlayerClassName, PlayerCaption, WS_POPUP, corner.x, corner.y, width,
                                       height, nullptr, nullptr, instance, nullptr);
  if (!PlayerWindowHandle) return false;
  ShowWindow(PlayerWindowHandle, showCommand);
  UpdateWindow(PlayerWindowHandle);
  return true;
}

void OpenPlaybackWindow(int width, int height) {
  POINT corner = CentredOnScreen(width, height);
  HWND loading = PlayerWindowHandle;
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(loading, GWLP_HINSTANCE));
  HWND playback = CreateWindowExW(0, PlayerClassName, PlayerCaption, WS_POPUP, corner.x, corner.y, width, height,
                                  nullptr, nullptr, instance, nullptr);
  if (!playback) {
    SetWindowPos(loading, HWND_TOP, corner.x, corner.y, width, height, SWP_SHOWWINDOW | SWP_NOREDRAW);
    return;
  }
  PlayerWindowHandle = playback;  // before the destroy, so that it does not end the program
  SetWindowPos(playback, HWND_TOP, corner.x, corner.y, width, height, SWP_SHOWWINDOW | SWP_NOREDRAW);
  // A key the user pressed while the loading window was up (Esc) still counts. Only these
  // ranges are taken: a pending WM_PAINT would never leave the queue.
  const UINT moved[][2] = {{WM_KEYFIRST, WM_KEYLAST}, {WM_COMMAND, WM_COMMAND}};
  for (const auto& range : moved) {
    MSG msg;
    while (PeekMessageW(&msg, loading, range[0], range[1], PM_REMOVE))
      PostMessageW(playback, msg.message, msg.wParam, msg.lParam);
  }
  DestroyWindow(loading);
}

LRESULT CALLBACK PlayerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      if (window == PlayerWindowHandle) PostQuitMessage(0);  // not for the loading window it replaced
      return 0;
    case WM_PAINT:
      // While the benchmark confirmation is up only this repaint keeps the picture visible.
      if (LoadingStage == LoadingConfirm) DrawLoadingScreen(1, 1);
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == ID_STOP) {
        DestroyWindow(window);
        return 0;
      }
      if (LOWORD(wParam) == ID_SPACE) return 0;
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
