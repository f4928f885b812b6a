// Runs Korvel.exe as a real process and plays the user: finds its message boxes, reads them
// and presses their buttons, sends it keys, and collects its exit code and standard output.
#pragma once
#include <string>
#include <windows.h>
#include "test_files.h"

struct MessageBoxContent {
  std::wstring title;
  std::wstring text;
  bool hasOk = false;
  bool hasCancel = false;
  bool hasErrorIcon = false;
};

class KorvelProcess {
 public:
  KorvelProcess() = default;
  ~KorvelProcess();  // a process still running at the end of a test is terminated
  KorvelProcess(const KorvelProcess&) = delete;
  KorvelProcess& operator=(const KorvelProcess&) = delete;

  // Starts Korvel.exe from the test's own folder with the given command-line arguments; its
  // standard output goes to outputFile.
  bool start(const std::wstring& arguments, const std::wstring& outputFile);

  // The first visible dialog box of the process (with that title, when one is given), or null
  // when none came within the time or the process ended.
  HWND waitForBox(const wchar_t* title = nullptr, DWORD timeoutMs = 30000);
  // The player window once it has the given client size, or null.
  HWND waitForPlayerWindow(int width, int height, DWORD timeoutMs = 30000);
  static MessageBoxContent readBox(HWND box);
  // Presses a button of a box the way a click would; the message is queued, so what is posted
  // after it reaches the process after the box has closed.
  static void pressButton(HWND box, int buttonId);
  static void postKey(HWND window, UINT virtualKey);

  // The exit code, or StillRunning when the process did not end within the time (it is then
  // terminated).
  static constexpr DWORD StillRunning = 0xDEADBEEF;
  DWORD waitForExit(DWORD timeoutMs = 60000);

  DWORD processId() const { return info_.dwProcessId; }

 private:
  PROCESS_INFORMATION info_ = {};
};

// Checks the player window as the user sees it: a borderless pop-up of the given client size
// centred on the screen, captioned "Korvel", of the class with horizontal and vertical redraw.
void ExpectPlayerWindow(HWND window, int width, int height);

// A fresh folder for one test under the current directory (emptied when it exists).
std::wstring FreshFolder(const std::wstring& name);
