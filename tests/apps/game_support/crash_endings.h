// The endings of the crash test game of both APIs (crash_game.h), which the game and its tests
// share: how the game ends after its frames, by name, and the report its crash reporter writes.
#pragma once
#include <cstring>

namespace crash_game {

enum class Ending {
  Normal,             // the frames, then the game releases everything and ends with 0
  HandledExceptions,  // the same, raising and handling exceptions in every frame (handled_exceptions.h)
  NullWrite,          // a write through a null pointer, with nothing in the game to catch it
  ReporterFirst,      // the same under a crash reporter installed before Direct3D; it ends the process itself
  ReporterLate,       // the same under a crash reporter installed after the device; it lets the system end it
  StackOverflow,      // endless recursion, under a filter that only ends the process (Wine cannot end a
                      // process whose stack ran out by itself: it hangs starting a debugger)
  DivideByZero,       // an integer division by zero
  BadPointerCall,     // shader constants from memory that ends inside their block: the crash comes inside the call
  OtherThread,        // a thread of the game's own crashes while the main thread makes calls
  ChainedReporter,    // frames with handled exceptions, then a null write under a crash reporter installed
                      // after them that hands the crash on to the filter it displaced
};

struct NamedEnding {
  Ending ending;
  const char* name;
};

constexpr NamedEnding Endings[] = {
    {Ending::Normal, "normal"},
    {Ending::HandledExceptions, "handled_exceptions"},
    {Ending::NullWrite, "null_write"},
    {Ending::ReporterFirst, "reporter_first"},
    {Ending::ReporterLate, "reporter_late"},
    {Ending::StackOverflow, "stack_overflow"},
    {Ending::DivideByZero, "divide_by_zero"},
    {Ending::BadPointerCall, "bad_pointer_call"},
    {Ending::OtherThread, "other_thread"},
    {Ending::ChainedReporter, "chained_reporter"},
};

inline bool EndingNamed(const char* name, Ending* ending) {
  for (const NamedEnding& named : Endings)
    if (std::strcmp(named.name, name) == 0) {
      *ending = named.ending;
      return true;
    }
  return false;
}

constexpr char ReportFile[] = "crash_report.txt";  // the game's crash reporter's report
constexpr unsigned ReporterExitCode = 9;          // a reporter that ends the process itself

}  // namespace crash_game
