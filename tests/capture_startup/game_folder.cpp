#include "game_folder.h"
#include <cstdio>
#include "stream_file.h"

namespace {

// Removes a folder tree; the folder itself last.
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      std::string full = folder + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(full);
      } else {
        SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(full.c_str());
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

}  // namespace

std::string BuildBinFolder() {
  // The build folder is a Unix path; Wine shows the Unix root as drive Z:.
  std::string unixPath = RBQ_BIN_DIR;
  std::string windowsPath = "Z:";
  for (char c : unixPath) windowsPath += c == '/' ? '\\' : c;
  return windowsPath;
}

GameFolder::GameFolder() {
  static int counter = 0;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  char name[64];
  std::snprintf(name, sizeof(name), "rbq_game_%lu_%d", GetCurrentProcessId(), ++counter);
  path_ = std::string(temp) + name;
  RemoveTree(path_);
  CreateDirectoryA(path_.c_str(), nullptr);
}

GameFolder::~GameFolder() { RemoveTree(path_); }

bool GameFolder::copyFromBuild(const std::string& buildName, const std::string& asName) {
  std::string source = BuildBinFolder() + "\\" + buildName;
  return CopyFileA(source.c_str(), file(asName.empty() ? buildName : asName).c_str(), FALSE) != 0;
}

bool GameFolder::deployTamselOnly() {
  return copyFromBuild("startup_game.exe") && copyFromBuild("static_game8.exe") && copyFromBuild("Tamsel.dll");
}

bool GameFolder::deployWithProxy() {
  return deployTamselOnly() && copyFromBuild("Pashet.dll", "d3d8.dll") && copyFromBuild("Pashet.dll", "d3d9.dll");
}

bool GameFolder::writeFile(const std::string& name, const std::string& contents) {
  FILE* f = std::fopen(file(name).c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size();
  return std::fclose(f) == 0 && ok;
}

bool GameFolder::makeFolder(const std::string& name) { return CreateDirectoryA(file(name).c_str(), nullptr) != 0; }

bool GameFolder::exists(const std::string& name) const {
  return GetFileAttributesA(file(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool GameFolder::isFile(const std::string& name) const {
  DWORD attributes = GetFileAttributesA(file(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string GameFolder::readFile(const std::string& name) const {
  std::string contents;
  FILE* f = std::fopen(file(name).c_str(), "rb");
  if (!f) return contents;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof(buffer), f)) > 0) contents.append(buffer, got);
  std::fclose(f);
  return contents;
}

int GameFolder::run(const std::string& exe, const std::string& arguments) {
  std::string commandLine = "\"" + file(exe) + "\" " + arguments;
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  if (!CreateProcessA(file(exe).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, path_.c_str(), &startup,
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

std::vector<std::string> GameFolder::report() const {
  std::vector<std::string> lines;
  std::string text = readFile("report.txt");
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

bool GameFolder::readStream(const std::string& name, std::vector<uint8_t>* bytes) const {
  bytes->clear();
  StreamFile* stream = OpenStream(file(name).c_str(), STREAM_READ | STREAM_COMPRESSED);
  if (!stream) return false;
  // A short read ends the content: the clean end, or a block that cannot be decoded, which
  // then shows as missing records.
  static uint8_t chunk[65536];
  for (;;) {
    uint32_t got = 0;
    ReadStream(stream, chunk, sizeof(chunk), &got);
    bytes->insert(bytes->end(), chunk, chunk + got);
    if (got < sizeof(chunk)) break;
  }
  CloseStream(stream);
  return true;
}
