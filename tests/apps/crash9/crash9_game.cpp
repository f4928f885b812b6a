// The Direct3D 9 crash test game (crash_game.h) over the refused-call game's description.
//
//   crash9_game.exe LIBRARY ENDING
//
// LIBRARY as the refused-call game takes it (refused9_game.cpp); ENDING one of crash_endings.h's
// endings. The hash of each presented picture goes to "frames.txt", a crash reporter's report to
// "crash_report.txt".
#include <windows.h>
#include <d3d9.h>

#include "crash_game.h"
#include "refused_api9.h"

namespace {

struct CrashApi9 : RefusedApi9 {
  static constexpr const char* GameName = "crash9_game";
  static HRESULT SetVertexConstants(Device* d, const float* constants, UINT vectors) {
    return d->SetVertexShaderConstantF(0, constants, vectors);
  }
};

}  // namespace

int main(int argc, char** argv) { return crash_game::RunCrashGame<CrashApi9>(argc, argv); }
