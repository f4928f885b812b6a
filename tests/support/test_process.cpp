#include "test_process.h"
#include <windows.h>
#include <vector>

int RunAndWait(const std::string& exe, const std::string& arguments, const std::string& currentFolder,
               const std::string& desktop) {
  std::string commandLine = "\"" + exe + "\" " + arguments;
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  std::vector<char> desktopName(desktop.begin(), desktop.end());
  desktopName.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  if (!desktop.empty()) startup.lpDesktop = desktopName.data();
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, currentFolder.c_str(), &startup,
                      &process))
    return -1;
  DWORD waited = WaitForSingleObject(process.hProcess, 120000);
  DWORD exitCode = static_cast<DWORD>(-1);
  if (waited == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &exitCode);
  } else {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 10000);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return waited == WAIT_OBJECT_0 ? static_cast<int>(exitCode) : -1;
}
