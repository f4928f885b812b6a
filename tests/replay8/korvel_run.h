// One Korvel.exe process of the build, played as a user would: its message boxes found, read
// and answered, its exit code collected.
#pragma once
#include <windows.h>
#include <string>

struct KorvelBox {
  HWND window = nullptr;
  std::string title, text;
  bool errorIcon = false;
};

class KorvelRun {
 public:
  static constexpr DWORD StillRunning = 0xDEADBEEF;

  KorvelRun() = default;
  ~KorvelRun();  // a process still running is terminated
  KorvelRun(const KorvelRun&) = delete;
  KorvelRun& operator=(const KorvelRun&) = delete;

  bool start(const std::string& arguments);
  // The first visible box of the process (with that title when one is given); a box without a
  // window when the process ended first or none came within the time.
  KorvelBox waitForBox(const char* title, DWORD timeoutMs);
  static void pressOk(const KorvelBox& box);
  // The exit code; StillRunning (and the process is ended) when it did not end in time.
  DWORD waitForExit(DWORD timeoutMs);

 private:
  PROCESS_INFORMATION info_ = {};
};
