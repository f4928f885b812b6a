#include "game_run.h"
#include <windows.h>
#include <cstdio>

namespace {
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      std::string full = folder + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(full);
      else DeleteFileA(full.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}
}  // namespace

std::string BuildBinFile(const std::string& name) {
  // The build folder is a Unix path; Wine shows the Unix root as drive Z:.
  std::string windowsPath = "Z:";
  for (char c : std::string(RBQ_BIN_DIR)) windowsPath += c == '/' ? '\\' : c;
  return windowsPath + "\\" + name;
}

GameRun::GameRun() {
  static int counter = 0;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  char name[64];
  std::snprintf(name, sizeof(name), "rbq_res8_%lu_%d", GetCurrentProcessId(), ++counter);
  folder_ = std::string(temp) + name;
  RemoveTree(folder_);
  CreateDirectoryA(folder_.c_str(), nullptr);
}

GameRun::~GameRun() { RemoveTree(folder_); }

int GameRun::run(const std::string& scenarios) {
  std::string exe = BuildBinFile("resources8_game.exe");
  std::string commandLine = "\"" + exe + "\" \"" + BuildBinFile("Tamsel.dll") + "\" " + scenarios;
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(), &startup,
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

std::vector<std::string> GameRun::lines(const std::string& name) const {
  std::vector<std::string> result;
  FILE* f = std::fopen(file(name).c_str(), "rb");
  if (!f) return result;
  std::string text;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof(buffer), f)) > 0) text.append(buffer, got);
  std::fclose(f);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    result.push_back(line);
    start = end + 1;
  }
  return result;
}

std::string GameRun::reportLine(const std::string& prefix) const {
  for (const std::string& line : lines("report.txt"))
    if (line.compare(0, prefix.size(), prefix) == 0) return line;
  return std::string();
}
