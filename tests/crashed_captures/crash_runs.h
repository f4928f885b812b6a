// The two runs of a case's game that every crashed-capture test starts from, each made once per
// test process in a folder that lives as long as the process: captured through Pashet, and on
// the system's runtime without capture.
#pragma once
#include "crash_cases.h"
#include "picture_game_run.h"

using CrashRun = PictureGameRun;  // its report: the game's crash reporter's

const CrashRun& CapturedCrashRun(const CrashCase& c);
const CrashRun& PlainCrashRun(const CrashCase& c);
