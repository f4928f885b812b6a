// Tamsel's pass-throughs of the system libraries' other exports (system_exports.h): each export
// is a jump through its slot. The slot first leads to a stub that resolves the real function in
// the system library on the first call and stores it, so later calls jump straight there. The
// arguments and the return address stay untouched, so no signature needs to be known. A function
// that the system library lacks is answered by a stub of its own that pops the function's
// arguments and returns its failure result; the slot then stays unresolved and every call logs.
// Nothing here opens the streams: passing a call through starts no capture.
#include <windows.h>
#include "capture_state.h"
#include "pass_through.h"
#include "real_direct3d.h"
#include "system_exports.h"

#define PASS_THROUGH_ASM(index, exportName, systemName, library, argumentBytes, missingResult) \
  ".globl _PassThrough_" #exportName "\n"                                                     \
  "_PassThrough_" #exportName ":\n"                                                           \
  "  jmp *_passThroughSlots+4*" #index "\n"                                                   \
  ".globl _PassThroughLazy_" #exportName "\n"                                                 \
  "_PassThroughLazy_" #exportName ":\n"                                                       \
  "  pushl $" #index "\n"                                                                     \
  "  jmp _PassThroughResolveStub\n"                                                           \
  ".globl _PassThroughMissing_" #exportName "\n"                                              \
  "_PassThroughMissing_" #exportName ":\n"                                                    \
  "  movl $" #missingResult ", %eax\n"                                                        \
  "  ret $" #argumentBytes "\n"

// Entered with the slot's index on top of the game's return address: keeps the registers that a
// caller may pass in (ecx, edx), asks for the target and jumps there with the stack as it came.
asm(".text\n"
    "_PassThroughResolveStub:\n"
    "  pushl %ecx\n"
    "  pushl %edx\n"
    "  pushl 8(%esp)\n"
    "  call _ResolvePassThrough\n"
    "  addl $4, %esp\n"
    "  popl %edx\n"
    "  popl %ecx\n"
    "  addl $4, %esp\n"
    "  jmp *%eax\n"
    SYSTEM_PASS_THROUGHS(PASS_THROUGH_ASM));

#define PASS_THROUGH_DECLARE(index, exportName, systemName, library, argumentBytes, missingResult) \
  void PassThroughLazy_##exportName();                                                            \
  void PassThroughMissing_##exportName();
extern "C" {
SYSTEM_PASS_THROUGHS(PASS_THROUGH_DECLARE)
}

namespace {

struct PassThrough {
  const char* systemName;
  int library;  // 8 or 9
  void (*missing)();
};

#define PASS_THROUGH_ENTRY(index, exportName, systemName, library, argumentBytes, missingResult) \
  {#systemName, library, &PassThroughMissing_##exportName},
const PassThrough passThroughs[SYSTEM_PASS_THROUGH_COUNT] = {SYSTEM_PASS_THROUGHS(PASS_THROUGH_ENTRY)};

}  // namespace

#define PASS_THROUGH_SLOT(index, exportName, systemName, library, argumentBytes, missingResult) \
  reinterpret_cast<void*>(&PassThroughLazy_##exportName),
extern "C" {
void* passThroughSlots[SYSTEM_PASS_THROUGH_COUNT] = {SYSTEM_PASS_THROUGHS(PASS_THROUGH_SLOT)};
}

extern "C" void* __cdecl ResolvePassThrough(unsigned index) {
  const PassThrough& entry = passThroughs[index];
  HMODULE module = entry.library == 8 ? RealD3D8Module() : RealD3D9Module();
  void* real = module ? reinterpret_cast<void*>(GetProcAddress(module, entry.systemName)) : nullptr;
  if (!real) {
    LogError("Direct3D%d::%s: Not exported by the system library, the call failed", entry.library, entry.systemName);
    return reinterpret_cast<void*>(entry.missing);
  }
  // An aligned pointer store: a thread that reads the slot meanwhile sees either stub or target.
  InterlockedExchangePointer(&passThroughSlots[index], real);
  return real;
}
