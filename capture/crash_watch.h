// What a capture does when the game's process meets an exception that ends it: the streams'
// collected partial blocks reach their files before the process goes on to its end, so that a
// crashed game leaves a capture of everything it recorded. A crash ends a process without
// DLL_PROCESS_DETACH, so the close at process end never comes.
//
// Two pieces, so that exceptions which games raise and handle as a matter of course cost
// nothing and change nothing:
// - a vectored handler, first in line, sees every exception at once. Everything but a fault
//   (access violation, illegal instruction, stack overflow, division by zero, ...) passes it
//   untouched. A fault only puts the capture's unhandled-exception filter back in front of
//   whatever filter the game or its libraries set since (no stream is written: the fault may
//   yet be handled, as IsBadReadPtr handles its own);
// - that filter runs only for an exception that nothing handled: it writes the streams' blocks
//   (capture_state.h, FlushCaptureStreamsAfterCrash) and then hands the exception on to the
//   filter it displaced, so that the game's own crash reporter runs as it would without capture.
#pragma once

// Installs the vectored handler; called once, when capture starts.
void WatchForCrashes();
