#include "crash_stack.h"

#include <cstdint>

// CallOnStack(work, stackTop, frame): keeps the callee-saved registers and the head of the
// thread's exception-handler chain in its frame, stores the frame's address in *frame, calls
// work with the stack pointer at stackTop and returns on its own stack. An abandoned work
// resumes at CallOnStackResume with EBP set to that frame, so that both ways out restore the
// same state. (32-bit x86 only, as is the whole library.)
extern "C" void CallOnStack(void (*work)(), void* stackTop, void** frame);
extern "C" char CallOnStackResume[];

asm(R"(
    .text
    .globl _CallOnStack
    .globl _CallOnStackResume
_CallOnStack:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushl %fs:0
    movl 16(%ebp), %eax
    movl %ebp, (%eax)
    movl 8(%ebp), %eax
    movl 12(%ebp), %esp
    call *%eax
_CallOnStackResume:
    leal -16(%ebp), %esp
    popl %fs:0
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

namespace {

// Zero pages in the image until the first crash touches them.
constexpr size_t kCrashStackBytes = 256 * 1024;
alignas(16) uint8_t crashStack[kCrashStackBytes];

volatile DWORD runningThread = 0;  // the thread whose work is on the crash stack, 0 when none
void* runningFrame = nullptr;      // CallOnStack's frame of that work
volatile bool abandoned = false;

}  // namespace

bool RunOnCrashStack(void (*work)()) {
  // The thread's stack description follows the switch, as it does for a fiber, so that the
  // runtime's stack checks see the stack actually in use.
  NT_TIB* tib;
  asm("movl %%fs:0x18, %0" : "=r"(tib));  // the thread's own TIB
  void* const base = tib->StackBase;
  void* const limit = tib->StackLimit;
  abandoned = false;
  runningThread = GetCurrentThreadId();
  tib->StackLimit = crashStack;
  tib->StackBase = crashStack + kCrashStackBytes;
  CallOnStack(work, crashStack + kCrashStackBytes - 16, &runningFrame);
  tib->StackBase = base;
  tib->StackLimit = limit;
  runningThread = 0;
  return !abandoned;
}

bool AbandonCrashStackWork(CONTEXT* context) {
  if (runningThread == 0 || runningThread != GetCurrentThreadId()) return false;
  abandoned = true;
  const DWORD frame = static_cast<DWORD>(reinterpret_cast<uintptr_t>(runningFrame));
  context->Ebp = frame;
  context->Esp = frame - 16;
  context->Eip = static_cast<DWORD>(reinterpret_cast<uintptr_t>(CallOnStackResume));
  return true;
}
