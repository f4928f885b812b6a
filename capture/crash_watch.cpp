#include "crash_watch.h"

#include <windows.h>
#include <cstdint>
#include "capture_state.h"
#include "crash_stack.h"

namespace {

constexpr DWORD kHeapCorruption = 0xC0000374;

// Exceptions that end a process unless something handles them.
bool IsFault(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_STACK_OVERFLOW:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_NONCONTINUABLE_EXCEPTION:
    case EXCEPTION_INVALID_DISPOSITION:
    case kHeapCorruption:
      return true;
    default:
      return false;
  }
}

LONG WINAPI CrashFilter(EXCEPTION_POINTERS* exception);

// The filters that the capture's filter displaced, the latest last. The capture's filter hands
// an exception to the latest; a displaced filter that hands it on to what it displaced itself
// reaches the capture's filter again, which then hands it to the one displaced before, so that
// a chain of the game's filters runs as it would without capture.
struct DisplacedFilters {
  static constexpr int Capacity = 16;
  CRITICAL_SECTION section;
  LPTOP_LEVEL_EXCEPTION_FILTER filters[Capacity] = {};
  int count = 0;
  DisplacedFilters() { InitializeCriticalSection(&section); }

  void remember(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
    if (!filter || filter == CrashFilter) return;
    EnterCriticalSection(&section);
    if (count == 0 || filters[count - 1] != filter) {
      if (count == Capacity) {  // the oldest goes: a chain that long reaches it no more
        for (int i = 1; i < Capacity; ++i) filters[i - 1] = filters[i];
        --count;
      }
      filters[count++] = filter;
    }
    LeaveCriticalSection(&section);
  }
  // The filter that the capture's filter hands an exception to at `depth` (0: first reached).
  LPTOP_LEVEL_EXCEPTION_FILTER at(int depth) {
    EnterCriticalSection(&section);
    LPTOP_LEVEL_EXCEPTION_FILTER filter = depth < count ? filters[count - 1 - depth] : nullptr;
    LeaveCriticalSection(&section);
    return filter;
  }
};
DisplacedFilters displaced;

// Per thread: how often the capture's filter is on this thread's stack for the exception that it
// is handing on (a displaced filter that chains back reaches it again).
DWORD depthSlot = TLS_OUT_OF_INDEXES;

int FilterDepth() { return static_cast<int>(reinterpret_cast<intptr_t>(TlsGetValue(depthSlot))); }
void SetFilterDepth(int depth) { TlsSetValue(depthSlot, reinterpret_cast<void*>(static_cast<intptr_t>(depth))); }

LONG WINAPI CrashFilter(EXCEPTION_POINTERS* exception) {
  const DWORD error = GetLastError();  // the game's filter finds the thread as it was
  const int depth = FilterDepth();
  if (depth == 0) FlushCaptureStreamsAfterCrash();
  LPTOP_LEVEL_EXCEPTION_FILTER next = displaced.at(depth);
  if (!next) {
    SetLastError(error);
    return EXCEPTION_CONTINUE_SEARCH;  // as with no filter: the system's own handling
  }
  SetFilterDepth(depth + 1);
  SetLastError(error);
  const LONG verdict = next(exception);
  SetFilterDepth(depth);
  return verdict;
}

LONG CALLBACK WatchFault(EXCEPTION_POINTERS* exception) {
  const DWORD code = exception->ExceptionRecord->ExceptionCode;
  if (!IsFault(code)) return EXCEPTION_CONTINUE_SEARCH;
  // A fault inside the capture's own crash work: give up that work, the first crash goes on.
  if (AbandonCrashStackWork(exception->ContextRecord)) return EXCEPTION_CONTINUE_EXECUTION;
  const DWORD error = GetLastError();
  displaced.remember(SetUnhandledExceptionFilter(CrashFilter));
  SetLastError(error);
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void WatchForCrashes() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  // Without a thread slot a filter chain that comes back could not be told from a new crash,
  // and the capture's filter would hand the crash round that chain for ever.
  depthSlot = TlsAlloc();
  if (depthSlot != TLS_OUT_OF_INDEXES) AddVectoredExceptionHandler(1, WatchFault);
}
