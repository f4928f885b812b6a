/*
 * Drives a real Korvel.exe through process handles and window messages. start fills info_, and the
 * window waits, the exit wait and the destructor work from the handles and process id kept there,
 * so a successful start has to come before the window waits. Those waits repeat a search of the
 * top-level windows until a match appears, the process ends or the time is over. The handles they
 * return then go to the functions that read a box, press a button or post a key.
 */
#include "korvel_driver.h"

#include <vector>
#include <gtest/gtest.h>

namespace {

// Carries the filter into the EnumWindows callback and the match back out. The strings are
// borrowed and need to live only as long as the search.
struct WindowSearch {
  DWORD processId;
  const wchar_t* className;  // null: any class
  const wchar_t* title;      // null: any title but an empty one (a box being torn down)
  HWND found;
};

// Asks the window itself with WM_GETTEXT, since GetWindowTextW does not fetch the text of a
// control in another process. A null window gives an empty string, a hung one is given up, and
// text past 511 characters is cut.
std::wstring WindowText(HWND window) {
  wchar_t text[512] = {};
  if (window) SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
  return text;
}

// Returning TRUE moves the enumeration on and FALSE ends it, so the first window that passes the
// tests is the one kept.
BOOL CALLBACK FindProcessWindow(HWND window, LPARAM parameter) {
  WindowSearch* search = reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
  if (search->className) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (lstrcmpW(name, search->className) != 0) return TRUE;
  }
  if (search->title) {
    if (WindowText(window) != search->title) return TRUE;
  }
  search->found = window;
  return FALSE;
}

HWND FindWindowOf(DWORD processId, const wchar_t* className, const wchar_t* title = nullptr) {
  WindowSearch search = {processId, className, title, nullptr};
  EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

std::wstring FreshFolder(const std::wstring& name) {
  wchar_t current[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, current);
  std::wstring folder = std::wstring(current) + L"\\korvel_runs\\" + name;
  RemoveTree(folder);
  MakeFolders(folder);
  return folder;
}

KorvelProcess::~KorvelProcess() {
  if (info_.hProcess) {
    // A wait of 0 ms only asks for the state: WAIT_TIMEOUT means the process still runs.
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, StillRunning);
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
  }
}

bool KorvelProcess::start(const std::wstring& arguments, const std::wstring& outputFile) {
  std::wstring program = WideExecutableFolder() + L"\\Korvel.exe";
  std::wstring commandLine = L"\"" + program + L"\" " + arguments;
  // The TRUE makes the file handle inheritable; together with the TRUE passed to CreateProcessW it
  // lets the child write to the file.
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  HANDLE output = CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = output;
  startup.hStdError = output;
  // CreateProcessW may write into its command line, so it gets a modifiable copy with its own
  // terminator.
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(0);
  BOOL started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info_);
  // The child holds its own inherited handle, so this one is no longer needed, whether or not the
  // start succeeded.
  if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
  // Null handles tell the destructor and waitForExit that there is no process.
  if (!started) info_ = PROCESS_INFORMATION();
  return started != FALSE;
}

HWND KorvelProcess::waitForBox(const wchar_t* title, DWORD timeoutMs) {
  // The unsigned difference of tick counts stays right when the counter wraps: from 0xFFFFFFF0 to
  // 0x10 is 32 ms.
  DWORD start = GetTickCount();
  do {
    HWND box = FindWindowOf(info_.dwProcessId, L"#32770", title);
    // Without a title the search also accepts a box with an empty one, so that box is dropped here
    // and looked for again.
    if (box && !title && WindowText(box).empty()) box = nullptr;
    if (box) return box;
    // The 20 ms wait is both the pause between two searches and the check that the process is
    // still there.
    if (WaitForSingleObject(info_.hProcess, 20) == WAIT_OBJECT_0) return nullptr;
  } while (GetTickCount() - start < timeoutMs);
  return nullptr;
}

HWND KorvelProcess::waitForPlayerWindow(int width, int height, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  do {
    HWND window = FindWindowOf(info_.dwProcessId, L"KORVEL");
    RECT client;
    // A client rectangle starts at 0,0, so right and bottom are its width and height. A window of
    // another size is looked at again on the next round.
    if (window && GetClientRect(window, &client) && client.right == width && client.bottom == height) return window;
    if (WaitForSingleObject(info_.hProcess, 20) == WAIT_OBJECT_0) return nullptr;
  } while (GetTickCount() - start < timeoutMs);
  return nullptr;
}

MessageBoxContent KorvelProcess::readBox(HWND box) {
  MessageBoxContent content;
  content.title = WindowText(box);
  content.text = WindowText(GetDlgItem(box, 0xFFFF));  // the text control of a message box
  content.hasOk = GetDlgItem(box, IDOK) && IsWindowVisible(GetDlgItem(box, IDOK));
  content.hasCancel = GetDlgItem(box, IDCANCEL) && IsWindowVisible(GetDlgItem(box, IDCANCEL));
  // The icon control of a message box holds the icon of the box's style, or none.
  HWND icon = GetDlgItem(box, 1088);
  // Stays 0 when the icon control is missing or does not answer, and the box then counts as having
  // no icon.
  DWORD_PTR shown = 0;
  if (icon) SendMessageTimeoutW(icon, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 5000, &shown);
  content.hasErrorIcon = shown != 0;
  return content;
}

void KorvelProcess::pressButton(HWND box, int buttonId) {
  PostMessageW(GetDlgItem(box, buttonId), BM_CLICK, 0, 0);
}

void KorvelProcess::postKey(HWND window, UINT virtualKey) {
  UINT scan = MapVirtualKeyW(virtualKey, 0 /* MAPVK_VK_TO_VSC */);
  // The low word is the repeat count and the scan code starts at bit 16; the key-up adds the
  // previous-state and transition bits. Escape, scan code 1, gives 0x00010001 and then 0xC0010001.
  PostMessageW(window, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
  PostMessageW(window, WM_KEYUP, virtualKey, 1 | (scan << 16) | (1u << 30) | (1u << 31));
}

DWORD KorvelProcess::waitForExit(DWORD timeoutMs) {
  if (!info_.hProcess) return StillRunning;
  if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(info_.hProcess, StillRunning);
    // Termination is asynchronous, so the process gets up to 5 s to be gone before the test goes
    // on.
    WaitForSingleObject(info_.hProcess, 5000);
    return StillRunning;
  }
  DWORD code = StillRunning;
  GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

void ExpectPlayerWindow(HWND window, int width, int height) {
  // A fatal failure leaves only this function; the calling test runs on.
  ASSERT_NE(window, nullptr);
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  EXPECT_STREQ(className, L"KORVEL");
  EXPECT_EQ(WindowText(window), L"Korvel");
  DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  EXPECT_EQ(style & (WS_POPUP | WS_VISIBLE), static_cast<DWORD>(WS_POPUP | WS_VISIBLE));
  EXPECT_EQ(style & (WS_CAPTION | WS_BORDER | WS_SYSMENU | WS_THICKFRAME | WS_CHILD), 0u) << std::hex << style;
  EXPECT_EQ(GetClassLongW(window, GCL_STYLE) & (CS_HREDRAW | CS_VREDRAW), static_cast<DWORD>(CS_HREDRAW | CS_VREDRAW));
  RECT rect = {};
  GetWindowRect(window, &rect);
  HDC screen = GetDC(nullptr);
  int screenWidth = GetDeviceCaps(screen, HORZRES), screenHeight = GetDeviceCaps(screen, VERTRES);
  ReleaseDC(nullptr, screen);
  // On a screen 1920 wide, a window 800 wide starts at (1920 - 800) / 2 = 560. Without a border
  // the window rectangle has the client size.
  EXPECT_EQ(rect.left, (screenWidth - width) / 2);
  EXPECT_EQ(rect.top, (screenHeight - height) / 2);
  EXPECT_EQ(rect.right - rect.left, width);
  EXPECT_EQ(rect.bottom - rect.top, height);
}
