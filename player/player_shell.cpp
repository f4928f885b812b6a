#include "player_shell.h"

int LoadingStage = LoadingComStream;
HWND PlayerWindowHandle = nullptr;
HACCEL PlayerAccelerators = nullptr;
wchar_t PlayerCaption[100];
wchar_t PlayerClassName[100];

bool PumpWindowMessages(int* quitCode) {
  MSG msg;
  // Taking the message with the peek itself never blocks, whatever arrived in between.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      *quitCode = static_cast<int>(msg.wParam);
      return false;
    }
    if (!TranslateAcceleratorW(msg.hwnd, PlayerAccelerators, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return true;
}

bool EscapeKeyWaiting() {
  MSG msg;
  // Input and posted messages only: sent messages must not be handled in the middle of a frame.
  const UINT filter = PM_NOREMOVE | PM_QS_INPUT | PM_QS_POSTMESSAGE;
  return PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, filter) && msg.wParam == VK_ESCAPE;
}
