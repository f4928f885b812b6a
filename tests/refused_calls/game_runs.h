// The two runs of a case's game that every refused-call test starts from, each made once per
// test process in a folder that lives as long as the process: captured through the case's
// route, and on the system's runtime without capture.
#pragma once
#include "picture_game_run.h"
#include "refused_cases.h"

using GameRun = PictureGameRun;

// Tamsel.dll loaded by path, or the game copied beside Tamsel.dll and Pashet as the system
// library's name (the ctest entry's WINEDLLOVERRIDES makes the loader take it).
const GameRun& CapturedRun(const RefusedCase& c);
const GameRun& PlainRun(const RefusedCase& c);
