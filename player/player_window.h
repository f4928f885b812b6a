// The player's one window: its class, its creation and its window procedure.
#pragma once
#include <windows.h>

// Registers the class named PlayerClassName with the player's icons and PlayerWndProc.
void RegisterPlayerWindowClass(HINSTANCE instance);
// Creates the borderless pop-up window, centred on the screen, shows and updates it, and
// stores its handle in PlayerWindowHandle. False when the window cannot be created.
bool CreatePlayerWindow(HINSTANCE instance, int showCommand, int width, int height);
// Resizes the window to width x height centred on the screen, on top and shown, unredrawn.
void ResizePlayerWindow(int width, int height);
LRESULT CALLBACK PlayerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
