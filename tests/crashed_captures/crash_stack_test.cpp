// The capture library's crash stack on its own: work runs on that stack and returns to the
// caller's, and a fault inside the work abandons it, hands the caller back its registers and its
// handler chain, and leaves the stack fit for the next work.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include "crash_stack.h"
#include "handled_exceptions.h"

namespace {

uintptr_t workStackAddress = 0;
volatile bool workEnded = false;

void NoteStack() {
  volatile int local = 0;
  workStackAddress = reinterpret_cast<uintptr_t>(&local);
  workEnded = true;
}

EXCEPTION_DISPOSITION __cdecl PassOn(EXCEPTION_RECORD*, void*, CONTEXT*, void*) { return ExceptionContinueSearch; }

// Faults with a handler frame of its own on the thread's chain, as a runtime function that
// guards its memory accesses has one.
void FaultHalfway() {
  workEnded = false;
  handled_exceptions::UnderHandlerFrame(reinterpret_cast<void*>(&PassOn),
                                        [] { *static_cast<volatile int*>(nullptr) = 1; });
  workEnded = true;
}

// Deep enough for any thread stack that is not the crash stack's own: 200 KiB of frames.
int __attribute__((noinline, optimize("O0"))) Deep(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  return depth == 0 ? frame[0] : Deep(depth - 1) + frame[0];
}
void UseMuchStack() {
  Deep(200);
  workEnded = true;
}

// As the capture's vectored handler does it.
LONG CALLBACK AbandonOnFault(EXCEPTION_POINTERS* exception) {
  if (exception->ExceptionRecord->ExceptionCode != EXCEPTION_ACCESS_VIOLATION) return EXCEPTION_CONTINUE_SEARCH;
  return AbandonCrashStackWork(exception->ContextRecord) ? EXCEPTION_CONTINUE_EXECUTION : EXCEPTION_CONTINUE_SEARCH;
}

uintptr_t HandlerChainHead() {
  uintptr_t head;
  asm volatile("movl %%fs:0, %0" : "=r"(head));
  return head;
}

class CrashStack : public testing::Test {
 protected:
  void SetUp() override { handler_ = AddVectoredExceptionHandler(1, AbandonOnFault); }
  void TearDown() override { RemoveVectoredExceptionHandler(handler_); }
  void* handler_ = nullptr;
};

TEST_F(CrashStack, WorkRunsOnAStackOfItsOwn) {
  volatile int here = 0;
  const uintptr_t callerStack = reinterpret_cast<uintptr_t>(&here);
  ASSERT_TRUE(RunOnCrashStack(NoteStack));
  EXPECT_TRUE(workEnded);
  const uintptr_t distance = workStackAddress > callerStack ? workStackAddress - callerStack : callerStack - workStackAddress;
  EXPECT_GT(distance, 1u << 20) << "the work ran on the caller's stack";
  EXPECT_TRUE(RunOnCrashStack(UseMuchStack));
}

TEST_F(CrashStack, AFaultAbandonsTheWorkAndHandsTheCallerItsState) {
  const uintptr_t chain = HandlerChainHead();
  // Values that the caller keeps in registers across the call.
  volatile uint32_t kept[8];
  for (uint32_t i = 0; i < 8; ++i) kept[i] = 0x1000 * i + 7;
  uint32_t a = kept[1], b = kept[2], c = kept[3];
  EXPECT_FALSE(RunOnCrashStack(FaultHalfway));
  EXPECT_FALSE(workEnded);
  EXPECT_EQ(a + b + c, kept[1] + kept[2] + kept[3]);
  EXPECT_EQ(HandlerChainHead(), chain);
  // A fault outside crash-stack work is not the crash stack's to abandon.
  CONTEXT context = {};
  EXPECT_FALSE(AbandonCrashStackWork(&context));
  ASSERT_TRUE(RunOnCrashStack(NoteStack));
  EXPECT_TRUE(workEnded);
}

}  // namespace
