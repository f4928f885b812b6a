// The crash test game of both APIs, over its API's refused-call description (refused_api8.h,
// refused_api9.h) with the one call it adds, SetVertexConstants: the plain frames of the
// refused-call game (refused_game.h), each hashed into Api::FramesFile line by line and
// presented, and then one of the endings of crash_endings.h. A crash comes in the frame after
// the last presented one, after some of that frame's calls (texel and buffer locks among them).
// Include it after the API's <d3d8.h> or <d3d9.h>.
//
//   crash8_game.exe / crash9_game.exe LIBRARY ENDING
#pragma once
#include <windows.h>

#include <cstdio>

#include "crash_endings.h"
#include "handled_exceptions.h"
#include "refused_game.h"

namespace crash_game {

constexpr int RoundsPerFrame = 8;       // of handled_exceptions::Round
constexpr UINT BadPointerVectors = 64;  // four floats each; the memory ends halfway

// One line of a crash reporter's report: the exception's code, into ReportFile opened in `mode`.
inline void WriteReport(const char* mode, const EXCEPTION_POINTERS* exception) {
  if (FILE* report = std::fopen(ReportFile, mode)) {
    std::fprintf(report, "crash %08lX\n", exception->ExceptionRecord->ExceptionCode);
    std::fclose(report);
  }
}

// The game's crash reporter: writes its report, then ends the process with TerminateProcess
// (`terminates`) or lets the system end it.
inline bool& ReporterTerminates() {
  static bool terminates = false;
  return terminates;
}
inline LONG WINAPI CrashReporter(EXCEPTION_POINTERS* exception) {
  WriteReport("w", exception);
  if (ReporterTerminates()) TerminateProcess(GetCurrentProcess(), ReporterExitCode);
  return EXCEPTION_EXECUTE_HANDLER;
}

// The chained crash reporter: adds a line to its report each time it runs and hands the
// exception on to the filter that it displaced.
inline LPTOP_LEVEL_EXCEPTION_FILTER& DisplacedFilter() {
  static LPTOP_LEVEL_EXCEPTION_FILTER displaced = nullptr;
  return displaced;
}
inline LONG WINAPI ChainingReporter(EXCEPTION_POINTERS* exception) {
  WriteReport("a", exception);
  return DisplacedFilter() ? DisplacedFilter()(exception) : EXCEPTION_CONTINUE_SEARCH;
}

// A filter that only ends the process: one that writes files needs more stack than a thread
// whose stack overflowed has left.
inline LONG WINAPI EndAtOnce(EXCEPTION_POINTERS*) {
  TerminateProcess(GetCurrentProcess(), ReporterExitCode);
  return EXCEPTION_EXECUTE_HANDLER;
}

inline void WriteThroughNull() { *static_cast<volatile int*>(nullptr) = 1; }

// Deeper than any stack: the bound only keeps the compiler from calling the recursion endless.
inline volatile int RecursionBound = 0x7FFFFFFF;
inline int __attribute__((noinline, optimize("O0"))) Recurse(int depth) {
  volatile char frame[256];
  frame[0] = static_cast<char>(depth);
  if (depth == RecursionBound) return 0;
  return Recurse(depth + 1) + frame[0];
}

inline void DivideByZero() {
  volatile int zero = 0;
  volatile int quotient = 1 / zero;
  (void)quotient;
}

// A thread of the game's own that dies of a null write.
inline DWORD WINAPI CrashingThread(void*) {
  Sleep(100);
  WriteThroughNull();
  return 0;
}

// 4 x BadPointerVectors floats whose second half lies in a page that no access may touch.
inline const float* ConstantsEndingHalfway() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  BYTE* pages = static_cast<BYTE*>(VirtualAlloc(nullptr, 2 * info.dwPageSize, MEM_COMMIT, PAGE_READWRITE));
  DWORD old = 0;
  if (!pages || !VirtualProtect(pages + info.dwPageSize, info.dwPageSize, PAGE_NOACCESS, &old)) return nullptr;
  const UINT bytes = BadPointerVectors * 4 * sizeof(float);
  float* constants = reinterpret_cast<float*>(pages + info.dwPageSize - bytes / 2);
  for (UINT i = 0; i < bytes / 2 / sizeof(float); ++i) constants[i] = 0.25f * i;
  return constants;
}

template <class Api>
class CrashGame {
 public:
  int run(const char* library, Ending ending) {
    if (ending == Ending::ReporterFirst) {
      ReporterTerminates() = true;
      SetUnhandledExceptionFilter(CrashReporter);
    }
    int result = game_.start(library, refused_rows::Row::Plain);
    if (result != 0) return result;
    if (ending == Ending::ReporterLate) SetUnhandledExceptionFilter(CrashReporter);
    for (int frame = 0; frame < refused_rows::Frames && result == 0; ++frame) {
      if (ending == Ending::HandledExceptions || ending == Ending::ChainedReporter)
        for (int round = 0; round < RoundsPerFrame; ++round) handled_exceptions::Round();
      result = game_.playFrame(frame);
    }
    if (result != 0 || ending == Ending::Normal || ending == Ending::HandledExceptions) {
      game_.finish();
      return result;
    }
    game_.drawPartOfFrame(refused_rows::Frames);
    crash(ending);
    return 10;  // a crash that did not end the process
  }

 private:
  void crash(Ending ending) {
    switch (ending) {
      case Ending::StackOverflow:
        SetUnhandledExceptionFilter(EndAtOnce);
        Recurse(0);
        break;
      case Ending::DivideByZero:
        DivideByZero();
        break;
      case Ending::BadPointerCall:
        if (const float* constants = ConstantsEndingHalfway())
          Api::SetVertexConstants(game_.device(), constants, BadPointerVectors);
        break;
      case Ending::OtherThread:
        makeCallsWhileAThreadCrashes();
        break;
      case Ending::ChainedReporter:
        DisplacedFilter() = SetUnhandledExceptionFilter(ChainingReporter);
        WriteThroughNull();
        break;
      default:
        WriteThroughNull();
        break;
    }
  }

  // The main thread creates and releases textures, each a recorded call that spends a while in
  // the runtime, until the other thread's crash ends the process (or ten seconds passed).
  void makeCallsWhileAThreadCrashes() {
    if (!CreateThread(nullptr, 0, CrashingThread, nullptr, 0, nullptr)) return;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 10000) {
      typename Api::Texture* texture = nullptr;
      if (SUCCEEDED(Api::CreateTexture(game_.device(), 256, D3DPOOL_MANAGED, &texture))) texture->Release();
    }
  }

  refused_game::RefusedGame<Api> game_;
};

// The game's main: LIBRARY ENDING. Exit code 0, the step that failed, or what the crash makes it.
template <class Api>
int RunCrashGame(int argc, char** argv) {
  Ending ending;
  if (argc < 3 || !EndingNamed(argv[2], &ending)) return 1;
  CrashGame<Api> game;
  return game.run(argv[1], ending);
}

}  // namespace crash_game
