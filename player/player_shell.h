// Process-wide state of the player shell, shared by the loading screen, the window procedure,
// the sessions and the replay objects. Includes no Direct3D header.
#pragma once
#include <windows.h>

// Where loading has got to; the loading screen and the window procedure read it.
enum LoadingStageValue {
  LoadingComStream = 0,
  LoadingBufStream = 1,
  LoadingTexStream = 2,
  LoadingConfirm = 4,   // all streams open; the benchmark confirmation may be up
  LoadingPlayback = 5,  // the loading device is gone; replay owns the window
};

extern int LoadingStage;
extern HWND PlayerWindowHandle;
extern HACCEL PlayerAccelerators;
extern wchar_t PlayerCaption[100];
extern wchar_t PlayerClassName[100];

// The window every replayed device renders into (focus and device window of CreateDevice and
// Reset). Null before the window exists.
inline HWND PlayerWindow() { return PlayerWindowHandle; }

// Takes every waiting message and translates and dispatches it (accelerators first). Returns
// false as soon as it takes the quit message, whose code goes to *quitCode.
bool PumpWindowMessages(int* quitCode);

// True when an Esc key press waits in the queue. Leaves it there, and dispatches nothing, so
// a long demo wait can end early and the main loop still sees the key.
bool EscapeKeyWaiting();
