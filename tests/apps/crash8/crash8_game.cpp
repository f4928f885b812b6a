// The Direct3D 8 crash test game (crash_game.h) over the refused-call game's description.
//
//   crash8_game.exe LIBRARY ENDING
//
// LIBRARY as the refused-call game takes it (refused8_game.cpp); ENDING one of crash_endings.h's
// endings. The hash of each presented picture goes to "frames.txt", a crash reporter's report to
// "crash_report.txt".
#include <windows.h>
#include <d3d8.h>

#include "crash_game.h"
#include "refused_api8.h"

namespace {

struct CrashApi8 : RefusedApi8 {
  static constexpr const char* GameName = "crash8_game";
  static HRESULT SetVertexConstants(Device* d, const float* constants, UINT vectors) {
    return d->SetVertexShaderConstant(0, constants, vectors);
  }
};

}  // namespace

int main(int argc, char** argv) { return crash_game::RunCrashGame<CrashApi8>(argc, argv); }
