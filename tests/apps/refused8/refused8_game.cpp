// The Direct3D 8 refused-call test game (refused_game.h): its render target's patch comes from
// an image surface through CopyRects, and its pictures are read back through another.
//
//   refused8_game.exe LIBRARY ROW
//
// LIBRARY is the file whose Direct3DCreate8 the game uses: the build's Tamsel.dll, "d3d8.dll"
// (whatever the loader finds under that name), or "system" for the real d3d8.dll. The hash of
// each presented picture goes to "frames.txt" (see replay8_frames.h), and "report.txt" says for
// each of the row's calls whether the runtime accepted or refused it. Exit code 0, or the step
// that failed.
#include <windows.h>
#include <d3d8.h>

#include "refused_api8.h"
#include "refused_game.h"

template class refused_game::RefusedGame<RefusedApi8>;

int main(int argc, char** argv) { return refused_game::RunRefusedGame<RefusedApi8>(argc, argv); }
