// The loading window's own Direct3D 8 objects and the frame drawn with them while the streams
// open. Includes no Direct3D header.
#pragma once
#include <cstdint>
#include <windows.h>

// Creates the loading IDirect3D8 with the Direct3DCreate8 of d3d8Module. Without the library,
// its entry point or the object there is simply no loading device later: the loading screen
// then draws nothing but still handles messages.
void CreateLoadingDirect3D(HMODULE d3d8Module);
// The device on the player window and the splash texture from the program's picture.
void CreateLoadingDevice(HINSTANCE instance);
// Releases the splash texture, the device and the IDirect3D8, and forgets them.
void ReleaseLoadingScreen();
// Draws one frame (picture and both bars) and, unless all streams are open, handles every
// waiting message; the quit message ends the program with exit code 0. The signature is that
// of the stream library's progress callback.
void DrawLoadingScreen(uint64_t position, uint64_t size);
