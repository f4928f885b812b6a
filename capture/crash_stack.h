// A stack of the capture library's own for the work it does after the game crashed. A thread
// that dies of a stack overflow has next to no stack left for writing files, and a fault inside
// that work (the game may have trashed memory before it died) must give the game's own crash
// back its course instead of ending the process with a second one that hides the first.
#pragma once
#include <windows.h>

// Runs `work` on the crash stack and returns true when it ran to its end, false when a fault
// inside it abandoned it. One caller at a time: the capture lock serialises the callers.
bool RunOnCrashStack(void (*work)());

// Called by the vectored handler for a fault: when the faulting thread is running work on the
// crash stack, points `context` at the end of RunOnCrashStack (the work is abandoned) and
// returns true; the handler then continues execution there.
bool AbandonCrashStackWork(CONTEXT* context);
