// Ombrel.exe: the playback settings dialog, then the player.
#include <windows.h>

#include "launcher_app.h"

namespace {
CLauncherApp theApp;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  return CWinApp::Current()->Run(instance);
}
