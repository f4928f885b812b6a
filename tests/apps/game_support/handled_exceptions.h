// Exceptions that games and their libraries raise and handle as a matter of course, each
// handled where it is raised, for the test games and the sample program:
// - OutputDebugStringA (0x40010006) and IsBadReadPtr / IsBadWritePtr of an unmapped address
//   (access violations): raised and handled inside the call itself;
// - a C++ exception as another compiler's runtime throws it (0xE06D7363) and the naming of a
//   thread (0x406D1388): raised with RaiseException under a handler frame of the program's own
//   that resumes right after the raise, as a __try/__except of the game's compiler would.
// This compiler's own C++ exceptions raise nothing that a handler of the system sees.
#pragma once
#include <windows.h>

namespace handled_exceptions {

constexpr DWORD CppException = 0xE06D7363;
constexpr DWORD ThreadName = 0x406D1388;
constexpr int PerRound = 5;  // exceptions raised by one Round()

// The handler of the frame that RaiseHandled puts around its raise: a continuable exception
// raised there resumes after RaiseException; an unwind passes.
inline EXCEPTION_DISPOSITION __cdecl ResumeAfterRaise(EXCEPTION_RECORD* record, void*, CONTEXT*, void*) {
  constexpr DWORD Unwinding = 0x2 | 0x4;  // EXCEPTION_UNWINDING, EXCEPTION_EXIT_UNWIND
  if (record->ExceptionFlags & (Unwinding | EXCEPTION_NONCONTINUABLE)) return ExceptionContinueSearch;
  return ExceptionContinueExecution;
}

// Runs `body` with a handler frame of its own on the thread's handler chain (32-bit x86), as a
// __try block of the game's compiler would.
template <class Body>
void __attribute__((noinline)) UnderHandlerFrame(void* handler, Body body) {
  struct Registration {
    Registration* next;
    void* handler;
  };
  volatile Registration frame;
  asm volatile("movl %%fs:0, %0" : "=r"(frame.next));
  frame.handler = handler;
  asm volatile("movl %0, %%fs:0" : : "r"(&frame) : "memory");
  body();
  asm volatile("movl %0, %%fs:0" : : "r"(frame.next) : "memory");
}

// RaiseException(code) under ResumeAfterRaise.
inline void RaiseHandled(DWORD code, DWORD argumentCount, const ULONG_PTR* arguments) {
  UnderHandlerFrame(reinterpret_cast<void*>(&ResumeAfterRaise),
                    [&] { RaiseException(code, 0, argumentCount, arguments); });
}

// One of each kind.
inline void Round() {
  OutputDebugStringA("handled exceptions: a line for the debugger\n");
  void* const unmapped = reinterpret_cast<void*>(0x10);
  IsBadReadPtr(unmapped, 4);
  IsBadWritePtr(unmapped, 4);
  RaiseHandled(CppException, 0, nullptr);
  struct {
    DWORD type;
    const char* name;
    DWORD threadId;
    DWORD flags;
  } naming = {0x1000, "render", static_cast<DWORD>(-1), 0};
  RaiseHandled(ThreadName, sizeof naming / sizeof(ULONG_PTR), reinterpret_cast<const ULONG_PTR*>(&naming));
}

}  // namespace handled_exceptions
