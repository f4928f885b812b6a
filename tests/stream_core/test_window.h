// A plain window for test devices: Direct3D needs one even for windowed devices.
#pragma once
#include <windows.h>

HWND CreateTestWindow(int width, int height);
