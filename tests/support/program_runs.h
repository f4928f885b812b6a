// Many real Drimmon and Korvel processes at once, each on a folder of its own: Drimmon's
// listing collected from its standard output, Korvel's message boxes found, read and answered
// as a user would (the benchmark confirmation with OK, any other box with OK), and each
// process's exit code, or the fact that it did not end in time.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

enum class Program { Drimmon, KorvelDemo, KorvelBenchmark };
const char* ProgramName(Program program);

struct ProgramRun {
  Program program = Program::Drimmon;
  std::string folder;     // the stream folder (Drimmon's current directory)
  std::string options;    // more of Korvel's options, e.g. "-cache comstream=false"
  // Korvel: a file that takes its standard output and error (what the runtime prints when it
  // aborts, for instance); empty leaves them to the process.
  std::string outputFile;
};

struct RunOutcome {
  bool started = false;
  bool hung = false;          // did not end in time, not even after Esc (then it was terminated)
  bool stoppedByEsc = false;  // a demo still waiting at the time limit ended on Esc
  DWORD exitCode = 0;
  std::string boxText;        // Korvel: the first box after the confirmation, empty when none
  bool errorIcon = false;
  std::string output;         // Drimmon: its standard output; Korvel: that of its outputFile
  DWORD elapsedMs = 0;        // from the start to the end of the process
};

// Runs every program, at most `parallel` at a time; each gets `timeoutMs` before it counts as
// hung (a Korvel demo is first sent Esc: a damaged timestamp may make a paced wait endless).
std::vector<RunOutcome> RunPrograms(const std::vector<ProgramRun>& runs, int parallel, DWORD timeoutMs);

// Korvel's own texts.
extern const char kPlaybackErrorBox[];  // "Error During Stream Playback"
extern const char kDrimmonErrorLine[];  // "Error during stream playback\r\n" as the console shows it
// What a reader of the run makes of it: "" when the outcome is one that a damaged stream may
// have (played to the end, or its error reported), else what went wrong.
std::string UnsoundOutcome(const ProgramRun& run, const RunOutcome& outcome);
std::string Describe(const RunOutcome& outcome);
