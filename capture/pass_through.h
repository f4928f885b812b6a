// Tamsel's pass-throughs of the system libraries' exports other than the creation functions
// (listed in system_exports.h); pass_through.cpp holds them, in assembly.
#pragma once

extern "C" {
// Where each pass-through jumps: first its resolving stub, then the real function.
extern void* passThroughSlots[];
// Looks up the real function of slot `index` and stores it in the slot; when the system library
// or the function cannot be had, logs it and returns the function's failing stub instead.
void* __cdecl ResolvePassThrough(unsigned index);
}
