// The player's window: its class, its creation and its window procedure.
#pragma once
#include <windows.h>

// Registers the class named PlayerClassName with the player's icons and PlayerWndProc.
void RegisterPlayerWindowClass(HINSTANCE instance);
// Creates the borderless pop-up window, centred on the screen, shows and updates it, and
// stores its handle in PlayerWindowHandle. False when the window cannot be created.
bool CreatePlayerWindow(HINSTANCE instance, int showCommand, int width, int height);
// Brings up the playback window: width x height centred on the screen, on top and shown,
// unredrawn. It is a fresh window of the same class and caption in place of the loading
// window, which is destroyed after its waiting keys and commands have been moved over: Wine's
// Direct3D draws several times slower into a window that an earlier device has drawn into with
// another pixel format, which would falsify every benchmark. When no new window can be made,
// the loading window is resized instead.
void OpenPlaybackWindow(int width, int height);
LRESULT CALLBACK PlayerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
