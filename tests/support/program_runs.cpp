/*
 * Starts processes up to the parallel limit and polls them from a single thread: each round fills
 * free slots, lists the desktop's windows, answers message boxes and collects the processes that
 * ended. Window owners' process ids link a box to its run, and an index links the run to its
 * outcome, so outcomes keep the order of the runs however they finish. UnsoundOutcome and Describe
 * then work on the finished outcomes alone.
 */
#include "program_runs.h"

#include <cstdio>
#include <map>
#include "test_files.h"

const char kPlaybackErrorBox[] = "Error During Stream Playback";
const char kDrimmonErrorLine[] = "Error during stream playback\r\n";

namespace {

// Added to a demo's limit once Esc is posted, so that it can close by itself before it is
// terminated.
const DWORD kEscGraceMs = 15000;
const DWORD kExitFailed = 0xFFFFFFFFu;  // Korvel and Drimmon when a stream cannot be opened

// The timeout keeps a process that no longer handles messages from stopping the polling of the
// others. A null window or an unanswered request gives an empty text.
std::string TextOf(HWND window) {
  char text[512] = {};
  if (window)
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                        nullptr);
  return text;
}

struct WindowsByProcess {
  std::map<DWORD, std::vector<HWND>> boxes;    // visible message boxes
  std::map<DWORD, std::vector<HWND>> windows;  // every top-level window
};

// Called by EnumWindows for each top-level window; returning TRUE keeps the enumeration going.
// Hidden windows go into `windows` too, but `boxes` takes only visible ones of the dialog class.
BOOL CALLBACK CollectWindow(HWND window, LPARAM parameter) {
  WindowsByProcess* found = reinterpret_cast<WindowsByProcess*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  found->windows[owner].push_back(window);
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (IsWindowVisible(window) && lstrcmpA(className, "#32770") == 0) found->boxes[owner].push_back(window);
  return TRUE;
}

// A process not yet collected. `index` is its place in both the runs and the outcomes, and limitMs
// counts from startTick.
struct Running {
  size_t index;
  PROCESS_INFORMATION info;
  DWORD startTick;
  DWORD limitMs;
  bool escSent;
  bool confirmed;
  std::map<HWND, DWORD> answered;  // box and when it was last clicked
};

// Drimmon's listing goes to the folder's "listing.txt"; Korvel's output where the run says.
std::string OutputFileOf(const ProgramRun& run) {
  return run.program == Program::Drimmon ? run.folder + "\\listing.txt" : run.outputFile;
}

bool Start(const ProgramRun& run, PROCESS_INFORMATION* info) {
  const std::string bin = BuildBinFolder();
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  std::string exe, commandLine;
  BOOL inherit = FALSE;
  HANDLE output = INVALID_HANDLE_VALUE;
  const std::string outputFile = OutputFileOf(run);
  if (!outputFile.empty()) {
    // The TRUE makes the handle inheritable; together with `inherit` below it lets the child write
    // to the file.
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    output = CreateFileA(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    if (output == INVALID_HANDLE_VALUE) return false;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    startup.hStdInput = nullptr;
    inherit = TRUE;
  }
  if (run.program == Program::Drimmon) {
    exe = bin + "\\Drimmon.exe";
    commandLine = "\"" + exe + "\"";
  } else {
    exe = bin + "\\Korvel.exe";
    commandLine = "\"" + exe + "\" " + (run.program == Program::KorvelBenchmark ? "-benchmark " : "") + "-path \"" +
                  run.folder + "\" " + run.options;
  }
  // CreateProcessA takes a non-const command line, so it gets a writable copy with its own
  // terminating zero.
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back(0);
  BOOL ok = CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, inherit, 0, nullptr, run.folder.c_str(), &startup,
                           info);
  // The child has its own inherited handle; this one is closed whether or not the start succeeded.
  if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
  return ok != FALSE;
}

// Posted, not sent, so that a window that does not answer cannot hold up the polling.
void PostEscape(const std::vector<HWND>& windows) {
  for (HWND w : windows) {
    PostMessageA(w, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageA(w, WM_KEYUP, VK_ESCAPE, 0xC0010001);
  }
}

}  // namespace

const char* ProgramName(Program program) {
  switch (program) {
    case Program::Drimmon: return "Drimmon";
    case Program::KorvelDemo: return "Korvel demo";
    default: return "Korvel -benchmark";
  }
}

// `parallel` must be at least 1, or no run would ever start and the loop would not end. A run that
// fails to start takes no slot and keeps its default outcome with started false.
std::vector<RunOutcome> RunPrograms(const std::vector<ProgramRun>& runs, int parallel, DWORD timeoutMs) {
  std::vector<RunOutcome> outcomes(runs.size());
  std::vector<Running> running;
  size_t next = 0;
  while (next < runs.size() || !running.empty()) {
    while (next < runs.size() && static_cast<int>(running.size()) < parallel) {
      Running r = {};
      r.index = next;
      r.limitMs = timeoutMs;
      outcomes[next].started = Start(runs[next], &r.info);
      if (outcomes[next].started) {
        r.startTick = GetTickCount();
        running.push_back(r);
      }
      ++next;
    }
    // Listed afresh each round, since boxes come and go between rounds.
    WindowsByProcess found;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&found));
    for (size_t k = 0; k < running.size();) {
      Running& r = running[k];
      RunOutcome& outcome = outcomes[r.index];
      for (HWND box : found.boxes[r.info.dwProcessId]) {
        auto clicked = r.answered.find(box);
        if (clicked != r.answered.end()) {
          // A click that came before the box was ready is lost: click again while it stays.
          if (GetTickCount() - clicked->second > 1000) {
            clicked->second = GetTickCount();
            PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
          }
          continue;
        }
        const std::string title = TextOf(box);
        if (title.empty()) continue;  // a box going away
        // Noted before the click, so that the next round neither reads the box again nor clicks it
        // before a second has passed.
        r.answered[box] = GetTickCount();
        // The first box with this title is the confirmation and is not recorded. Of the others
        // only the first with a text fills boxText; all are still clicked away.
        if (title == "Finished loading" && !r.confirmed) {
          r.confirmed = true;
        } else if (outcome.boxText.empty()) {
          outcome.boxText = TextOf(GetDlgItem(box, 0xFFFF));  // the text control of a message box
          HWND icon = GetDlgItem(box, 1088);                   // shown only when the box has an icon
          outcome.errorIcon = icon && IsWindowVisible(icon);
        }
        PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
      }
      bool ended = WaitForSingleObject(r.info.hProcess, 0) == WAIT_OBJECT_0;
      // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
      // is 32 ms.
      if (!ended && GetTickCount() - r.startTick > r.limitMs) {
        if (runs[r.index].program == Program::KorvelDemo && !r.escSent) {
          r.escSent = true;
          // The start tick stays, so a limit of 60000 ms becomes 75000 ms from the start. escSent
          // sends the next overrun to the terminating branch.
          r.limitMs += kEscGraceMs;
          PostEscape(found.windows[r.info.dwProcessId]);
        } else {
          TerminateProcess(r.info.hProcess, 0xDEADBEEF);
          WaitForSingleObject(r.info.hProcess, 5000);
          outcome.hung = true;
          ended = true;
        }
      }
      if (!ended) {
        ++k;
        continue;
      }
      outcome.elapsedMs = GetTickCount() - r.startTick;
      // A terminated process keeps exitCode 0 and stoppedByEsc false, so `hung` has to be looked
      // at before the exit code.
      if (!outcome.hung) {
        GetExitCodeProcess(r.info.hProcess, &outcome.exitCode);
        outcome.stoppedByEsc = r.escSent;
      }
      CloseHandle(r.info.hProcess);
      CloseHandle(r.info.hThread);
      const std::string outputFile = OutputFileOf(runs[r.index]);
      // Read only after the process ended, when its listing is complete.
      if (!outputFile.empty()) outcome.output = ReadWholeFile(outputFile);
      // `r` refers into this vector and must not be used after the erase. k stays, because the
      // next process moves into its place.
      running.erase(running.begin() + static_cast<long>(k));
    }
    Sleep(30);
  }
  return outcomes;
}

// Started and hung are tested first, since the exit code means something only after them. For
// Korvel, code 0 goes with no box or with the playback error box showing its icon; any other box
// text makes the outcome unsound.
std::string UnsoundOutcome(const ProgramRun& run, const RunOutcome& o) {
  if (!o.started) return "did not start";
  if (o.hung) return "hung: still running at the time limit (also after Esc)";
  if (run.program == Program::Drimmon) {
    if (o.exitCode == 0) return "";
    if (o.exitCode == kExitFailed && o.output == "Unable to open comstream\r\n") return "";
    return "ended with exit code " + std::to_string(o.exitCode);
  }
  if (o.exitCode == 0 && (o.boxText.empty() || (o.boxText == kPlaybackErrorBox && o.errorIcon))) return "";
  // 15 is the length of the prefix with its last space, so whatever name follows is accepted.
  if (o.exitCode == kExitFailed && o.boxText.compare(0, 15, "Unable to open ") == 0) return "";
  return "ended with exit code " + std::to_string(o.exitCode) + " and box \"" + o.boxText + "\"";
}

std::string Describe(const RunOutcome& o) {
  char code[16];
  snprintf(code, sizeof code, "0x%08lX", o.exitCode);
  std::string text = std::string("exit ") + code + (o.hung ? " hung" : "") + (o.stoppedByEsc ? " (after Esc)" : "") +
                     " after " + std::to_string(o.elapsedMs) + " ms";
  if (!o.boxText.empty()) text += ", box \"" + o.boxText + "\"";
  if (!o.output.empty()) {
    size_t lines = 0;
    for (char c : o.output) lines += c == '\n';
    text += ", " + std::to_string(lines) + " lines of output";
  }
  return text;
}
