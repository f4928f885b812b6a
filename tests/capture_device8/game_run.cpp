#include "game_run.h"
#include <windows.h>
#include <cstdio>
#include "stream_file.h"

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

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string BinFolder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string full(path, n);
  return full.substr(0, full.find_last_of('\\'));
}

Observations::Observations(const std::string& text) : lines_(SplitLines(text)) {}

std::vector<std::string> Observations::compared() const {
  std::vector<std::string> kept;
  for (const std::string& line : lines_)
    if (line.empty() || line[0] != '#') kept.push_back(line);
  return kept;
}

std::string Observations::value(const std::string& key) const {
  for (const std::string& line : lines_)
    if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == ' ')
      return line.substr(key.size() + 1);
  return std::string();
}

std::vector<uint8_t> Observations::hex(const std::string& name) const {
  std::string digits = value("#hex " + name);
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
  return bytes;
}

GameRun::GameRun() {
  static int counter = 0;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  char name[64];
  std::snprintf(name, sizeof(name), "rbq_device8_%lu_%d", GetCurrentProcessId(), ++counter);
  folder_ = std::string(temp) + name;
  RemoveTree(folder_);
  CreateDirectoryA(folder_.c_str(), nullptr);
}

GameRun::~GameRun() { RemoveTree(folder_); }

int GameRun::run(const std::string& scenario, bool throughCapture, const std::string& desktop) {
  std::string exe = BinFolder() + "\\device8_game.exe";
  std::string library = throughCapture ? "\"" + BinFolder() + "\\Tamsel.dll\"" : std::string("system");
  std::string commandLine = "\"" + exe + "\" " + scenario + " " + library;
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  std::vector<char> desktopName(desktop.begin(), desktop.end());
  desktopName.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  startup.lpDesktop = desktopName.data();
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

Observations GameRun::observations() const { return Observations(readFile("observed.txt")); }

std::string GameRun::readFile(const std::string& name) const {
  std::string contents;
  FILE* f = std::fopen(file(name).c_str(), "rb");
  if (!f) return contents;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof(buffer), f)) > 0) contents.append(buffer, got);
  std::fclose(f);
  return contents;
}

bool GameRun::exists(const std::string& name) const {
  return GetFileAttributesA(file(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool GameRun::readStream(const std::string& name, std::vector<uint8_t>* bytes) const {
  bytes->clear();
  StreamFile* stream = OpenStream(file(name).c_str(), STREAM_READ | STREAM_COMPRESSED);
  if (!stream) return false;
  std::vector<uint8_t> chunk(1 << 16);
  for (;;) {
    uint32_t got = 0;
    ReadStream(stream, chunk.data(), static_cast<uint32_t>(chunk.size()), &got);
    bytes->insert(bytes->end(), chunk.begin(), chunk.begin() + got);
    if (got < chunk.size()) break;
  }
  CloseStream(stream);
  return true;
}
