/*
 * Drives one Korvel.exe from outside: starts it, polls the top-level windows for its message
 * boxes, reads them through window messages, clicks OK and collects the exit code. The process
 * data that start fills in identifies the process in every later step, so start comes first.
 */
#include "korvel_run.h"

#include <vector>
#include "capture_games.h"

namespace {
struct BoxSearch {
  DWORD processId;
  const char* title;
  HWND found;
};

// WM_GETTEXT is sent because GetWindowText cannot read a control of another process; the timeout
// keeps a hung box from blocking the test. A null window gives an empty string.
std::string TextOf(HWND window) {
  char text[512] = {};
  if (window) SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                                  5000, nullptr);
  return text;
}

BOOL CALLBACK FindBox(HWND window, LPARAM parameter) {
  BoxSearch* search = reinterpret_cast<BoxSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  // Message boxes have the dialog class #32770. TRUE continues the enumeration, FALSE ends it at
  // the first match.
  if (owner != search->processId || !IsWindowVisible(window) || lstrcmpA(className, "#32770") != 0) return TRUE;
  const std::string title = TextOf(window);
  if (title.empty() || (search->title && title != search->title)) return TRUE;  // empty: a box going away
  search->found = window;
  return FALSE;
}
}  // namespace

KorvelRun::~KorvelRun() {
  if (!info_.hProcess) return;
  if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, StillRunning);
  CloseHandle(info_.hProcess);
  CloseHandle(info_.hThread);
}

bool KorvelRun::start(const std::string& arguments) {
  const std::string program = BinFolder() + "\\Korvel.exe";
  std::string commandLine = "\"" + program + "\" " + arguments;
  // CreateProcess takes a writable, zero-terminated command line, hence the copy.
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back(0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  return CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_);
}

KorvelBox KorvelRun::waitForBox(const char* title, DWORD timeoutMs) {
  KorvelBox box;
  // The unsigned difference from this start stays right when the tick count wraps.
  const DWORD start = GetTickCount();
  do {
    BoxSearch search = {info_.dwProcessId, title, nullptr};
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
    if (search.found) {
      box.window = search.found;
      box.title = TextOf(search.found);
      box.text = TextOf(GetDlgItem(search.found, 0xFFFF));  // the text control of a message box
      HWND icon = GetDlgItem(search.found, 1088);           // shown only when the box has an icon
      box.errorIcon = icon && IsWindowVisible(icon);
      return box;
    }
    // Doubles as the 20 ms pause between searches.
    if (WaitForSingleObject(info_.hProcess, 20) == WAIT_OBJECT_0) return box;
  } while (GetTickCount() - start < timeoutMs);
  return box;
}

void KorvelRun::pressOk(const KorvelBox& box) {
  // Posted, so the call returns without waiting for the box to close.
  if (box.window) PostMessageA(GetDlgItem(box.window, IDOK), BM_CLICK, 0, 0);
}

DWORD KorvelRun::waitForExit(DWORD timeoutMs) {
  if (!info_.hProcess) return StillRunning;
  if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(info_.hProcess, StillRunning);
    // Termination is asynchronous; this waits until the process is really gone.
    WaitForSingleObject(info_.hProcess, 5000);
    return StillRunning;
  }
  DWORD code = StillRunning;
  GetExitCodeProcess(info_.hProcess, &code);
  return code;
}
