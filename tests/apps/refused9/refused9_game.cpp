// The Direct3D 9 refused-call test game (refused_game.h): its render target's patch comes from
// a plain surface in system memory through UpdateSurface, and its pictures are read back
// through another with GetRenderTargetData.
//
//   refused9_game.exe LIBRARY ROW
//
// LIBRARY is the file whose Direct3DCreate9 the game uses: the build's Tamsel.dll, "d3d9.dll"
// (whatever the loader finds under that name), or "system" for the real d3d9.dll. The hash of
// each presented picture goes to "frames.txt" (see replay9_frames.h), and "report.txt" says for
// each of the row's calls whether the runtime accepted or refused it. Exit code 0, or the step
// that failed.
#include <windows.h>
#include <d3d9.h>

#include "refused_api9.h"
#include "refused_game.h"

template class refused_game::RefusedGame<RefusedApi9>;

int main(int argc, char** argv) { return refused_game::RunRefusedGame<RefusedApi9>(argc, argv); }
