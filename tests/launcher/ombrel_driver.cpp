#include "ombrel_driver.h"

#include <gtest/gtest.h>

namespace {

// Failure deadlines only: nothing waits this long when the launcher behaves.
constexpr int kPatienceSteps = 600;
// 600 steps of 50 ms make a limit of about 30 seconds for one wait.
constexpr DWORD kStepMs = 50;

// The result has no trailing backslash, so callers add one before a file name.
std::wstring BinFolder() {
  wchar_t path[MAX_PATH * 4];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L'\\'));
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring Wide(const std::string& utf8) {
  // The first call only measures. The length is passed explicitly, so no terminator is counted and
  // none ends up in the result.
  int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(count, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &out[0], count);
  return out;
}

std::string ReadWholeFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  CloseHandle(file);
  return text;
}

// Carries the criteria into MatchWindow and the result back out. The caption is borrowed and must
// outlive the enumeration.
struct WindowSearch {
  DWORD processId;
  const std::wstring* caption;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM context) {
  WindowSearch* search = reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // TRUE continues the enumeration and FALSE ends it. The process is checked before the caption,
  // so no text is requested from windows of other programs; a dialog that is not visible yet is
  // passed over and found by a later poll.
  if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
  if (WindowText(window) != *search->caption) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

std::wstring WindowText(HWND window) {
  wchar_t text[1024] = {};
  DWORD_PTR copied = 0;
  // GetWindowText cannot fetch a control's text from another process, so the message is sent
  // directly. If it times out, the zeroed buffer gives an empty string.
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 10000, &copied);
  return text;
}

OmbrelInstall::OmbrelInstall(bool withPlayer) : folder_(L"ombrel home") {
  std::wstring bin = BinFolder();
  // EXPECT is used because the ASSERT macros return from the function, which a constructor does
  // not allow.
  EXPECT_TRUE(CopyFileW((bin + L"\\Ombrel.exe").c_str(), (Path() + L"\\Ombrel.exe").c_str(), FALSE));
  if (withPlayer) {
    EXPECT_TRUE(CopyFileW((bin + L"\\launcher_korvel_standin.exe").c_str(), (Path() + L"\\Korvel.exe").c_str(), FALSE));
  }
}

PlayerStart ReadPlayerStart(const std::wstring& folder, bool wait) {
  PlayerStart start;
  std::wstring report = folder + L"\\korvel_started.txt";
  // Without wait the loop is skipped and the file is looked for just once, which suits a test that
  // expects no player.
  for (int i = 0; wait && i < kPatienceSteps && !Exists(report); ++i) Sleep(kStepMs);
  if (!Exists(report)) return start;
  start.started = true;
  std::wstring text = Wide(ReadWholeFile(report));
  std::vector<std::wstring> lines;
  // A final newline adds no empty line: for "a\nb\n" the position goes 0, 2, 4 and stops at the
  // size, leaving two lines.
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find(L'\n', at);
    if (end == std::wstring::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (lines.size() >= 2) {
    start.commandLine = lines[0];
    start.currentDirectory = lines[1];
    start.arguments.assign(lines.begin() + 2, lines.end());
  }
  return start;
}

bool PlayerEnded(const std::wstring& folder) { return Exists(folder + L"\\korvel_ended.txt"); }

void ReleasePlayer(const std::wstring& folder) {
  // Only the existence of this file matters, so it is created empty.
  HANDLE file = CreateFileW((folder + L"\\korvel_release.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  for (int i = 0; i < kPatienceSteps && !PlayerEnded(folder); ++i) Sleep(kStepMs);
  EXPECT_TRUE(PlayerEnded(folder)) << "the stand-in player did not end";
  // The program file can go once its process is gone, and the folder with it.
  std::wstring program = folder + L"\\Korvel.exe";
  for (int i = 0; i < kPatienceSteps && Exists(program) && !DeleteFileW(program.c_str()); ++i) Sleep(kStepMs);
}

OmbrelRun::OmbrelRun(const OmbrelInstall& install, const std::wstring& currentDirectory) {
  std::wstring program = install.Path() + L"\\Ombrel.exe";
  // The quotes keep a path with spaces together as one argument. CreateProcessW may write to its
  // command line, hence a modifiable string.
  std::wstring line = L"\"" + program + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  if (!CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, currentDirectory.c_str(),
                      &startup, &process_)) {
    ADD_FAILURE() << "Ombrel.exe did not start";
    return;
  }
  dialog_ = WaitForWindow(L"Playback Settings");
  EXPECT_NE(dialog_, nullptr) << "the settings dialog did not appear";
}

OmbrelRun::~OmbrelRun() {
  // The handle is null when the launcher did not start, and then there is nothing to close.
  if (!process_.hProcess) return;
  // A timeout of 0 only asks whether the process is still running.
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    ADD_FAILURE() << "Ombrel.exe was still running at the end of the test";
    TerminateProcess(process_.hProcess, 99);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

std::wstring OmbrelRun::Text(int id) const { return WindowText(GetDlgItem(dialog_, id)); }

bool OmbrelRun::Checked(int id) const {
  return SendMessageW(GetDlgItem(dialog_, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool OmbrelRun::Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dialog_, id)) != FALSE; }

void OmbrelRun::Click(int id) const { SendMessageW(GetDlgItem(dialog_, id), BM_CLICK, 0, 0); }

void OmbrelRun::PostClick(int id) const { PostMessageW(GetDlgItem(dialog_, id), BM_CLICK, 0, 0); }

HWND OmbrelRun::WaitForWindow(const std::wstring& caption) const {
  WindowSearch search = {process_.dwProcessId, &caption, nullptr};
  for (int i = 0; i < kPatienceSteps; ++i) {
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    // This wait is also the pause between polls, and it gives up at once when the launcher exits,
    // since no window can appear after that.
    if (WaitForSingleObject(process_.hProcess, kStepMs) == WAIT_OBJECT_0) return nullptr;
  }
  return nullptr;
}

bool OmbrelRun::WaitUntilGone(HWND window) const {
  for (int i = 0; i < kPatienceSteps && IsWindow(window); ++i) Sleep(kStepMs);
  return !IsWindow(window);
}

int OmbrelRun::WaitForExit() {
  if (WaitForSingleObject(process_.hProcess, kPatienceSteps * kStepMs) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return static_cast<int>(code);
}
