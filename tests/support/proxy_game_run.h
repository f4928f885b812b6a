// A test game captured the way a user deploys the capture: copied with Tamsel.dll and Pashet.dll
// (as the game's d3d8.dll or d3d9.dll) into a folder of its own and run there.
#pragma once
#include <string>

// Copies `game` of the build's bin folder, Tamsel.dll and Pashet.dll as `proxyName` ("d3d8.dll"
// or "d3d9.dll") into `folder` and runs the copied game there with `arguments`, as RunAndWait.
// The game takes the proxy over Wine's own library only when WINEDLLOVERRIDES prefers native
// d3d8 and d3d9 (set it in the test's ctest ENV). -1 when a copy fails.
int RunThroughProxy(const std::string& game, const std::string& proxyName, const std::string& arguments,
                    const std::string& folder);
