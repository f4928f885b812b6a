// Ombrel.exe run as a real process from a folder of its own, beside a stand-in Korvel.exe
// that records how it was started, and its settings dialog driven through window messages.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "temp_folder.h"

// A folder with a copy of Ombrel.exe and, when asked, the stand-in player as Korvel.exe.
class OmbrelInstall {
public:
  explicit OmbrelInstall(bool withPlayer);
  const std::wstring& Path() const { return folder_.Path(); }

private:
  TempFolder folder_;
};

// What the stand-in player wrote when it started: its raw command line, its current
// directory and its arguments as its run-time split them.
struct PlayerStart {
  bool started = false;
  std::wstring commandLine;
  std::wstring currentDirectory;
  std::vector<std::wstring> arguments;
};

// The stand-in's report in `folder`, waiting for it up to a generous deadline when `wait`.
PlayerStart ReadPlayerStart(const std::wstring& folder, bool wait);
bool PlayerEnded(const std::wstring& folder);
// Lets the stand-in in `folder` end, and waits until it did.
void ReleasePlayer(const std::wstring& folder);

class OmbrelRun {
public:
  // Starts `install`'s Ombrel.exe with `currentDirectory` and waits for its dialog.
  OmbrelRun(const OmbrelInstall& install, const std::wstring& currentDirectory);
  ~OmbrelRun();

  HWND Dialog() const { return dialog_; }
  std::wstring Text(int id) const;
  bool Checked(int id) const;
  bool Enabled(int id) const;
  // A click on a button, handled before this returns.
  void Click(int id) const;
  // A click that may open a modal window: queued, not waited for.
  void PostClick(int id) const;

  // A top-level window of this process with `caption`, waited for; null when none came.
  HWND WaitForWindow(const std::wstring& caption) const;
  // Waits until `window` is gone; false when it stayed.
  bool WaitUntilGone(HWND window) const;
  // Waits for the process to end and returns its exit code; -1 when it did not end.
  int WaitForExit();

private:
  PROCESS_INFORMATION process_ = {};
  HWND dialog_ = nullptr;
};

// The window text of any window of any process.
std::wstring WindowText(HWND window);
