/*
 * Starts a program in a given folder, waits for its end and returns its exit code. RunAndWait
 * leaves the output alone and can choose a desktop; RunAndCollect sends standard output and error
 * into one pipe and reads that to its end before it waits for the process. Both stop a process
 * that outlasts the wait, and both close the process and thread handles before they return.
 */
#include "test_process.h"
#include <windows.h>
#include <vector>

int RunAndWait(const std::string& exe, const std::string& arguments, const std::string& currentFolder,
               const std::string& desktop) {
  std::string commandLine = "\"" + exe + "\" " + arguments;
  // CreateProcessA takes the command line as a non-const pointer, so the text is copied into a
  // writable buffer with its own terminating zero.
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  std::vector<char> desktopName(desktop.begin(), desktop.end());
  desktopName.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  // With lpDesktop left null the process gets the desktop of this one.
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
    // TerminateProcess only starts the ending. The second wait gives the process time to be gone,
    // with its open files, before the caller goes on.
    WaitForSingleObject(process.hProcess, 10000);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return waited == WAIT_OBJECT_0 ? static_cast<int>(exitCode) : -1;
}

int RunAndCollect(const std::string& exe, const std::string& arguments, const std::string& currentFolder,
                  std::string* output) {
  output->clear();
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return -1;
  // The attributes made both ends inheritable, but the child needs only the write end; the read
  // end stays private to this process.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  std::string commandLine = "\"" + exe + "\" " + arguments;
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process = {};
  BOOL started = CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, currentFolder.c_str(),
                                &startup, &process);
  CloseHandle(writeEnd);  // the pipe ends when the process's copy closes
  if (!started) {
    CloseHandle(readEnd);
    return -1;
  }
  // The pipe is emptied before the wait below, since a child that writes more than the pipe holds
  // stops until someone reads. In the other order both sides would wait for each other.
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0) output->append(chunk, got);
  CloseHandle(readEnd);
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
