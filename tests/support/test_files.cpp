/*
 * Gives the tests temporary folders, whole-file and whole-stream reading, and the paths of the
 * binaries. Most narrow-path helpers widen the path and call their wide twin, so the work is
 * written once; the stream readers share a template instead. TempFolder builds on these free
 * functions and ties a folder's life to an object.
 */
#include "test_files.h"
#include <windows.h>
#include <cstdio>
#include "stream_file.h"

namespace {

// Converts in two passes, the first only to learn the length. The length is passed explicitly, so
// n counts no terminator; empty text returns early because the conversion rejects a length of
// zero.
std::wstring Widen(const std::string& text) {
  if (text.empty()) return std::wstring();
  int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
  return wide;
}

template <class Path>
bool ReadWholeStreamAt(const Path& path, std::vector<uint8_t>* bytes) {
  bytes->clear();
  StreamFile* stream = OpenStream(path.c_str(), STREAM_READ | STREAM_COMPRESSED);
  if (!stream) return false;
  std::vector<uint8_t> chunk(1 << 16);
  for (;;) {
    uint32_t got = 0;
    ReadStream(stream, chunk.data(), static_cast<uint32_t>(chunk.size()), &got);
    bytes->insert(bytes->end(), chunk.begin(), chunk.begin() + got);
    // A chunk that is not filled marks the end. 150000 bytes arrive as 65536, 65536 and 18928; a
    // stream of exactly 65536 needs a second read that gets 0.
    if (got < chunk.size()) break;
  }
  CloseStream(stream);
  return true;
}

}  // namespace

// The process id separates test processes running at once, and the counter separates folders
// within one. Process ids are reused, so a folder left under the same name is removed first.
TempFolder::TempFolder(const std::string& prefix) {
  static int counter = 0;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  char name[64];
  std::snprintf(name, sizeof(name), "_%lu_%d", GetCurrentProcessId(), ++counter);
  path_ = std::string(temp) + prefix + name;
  RemoveTree(path_);
  CreateDirectoryA(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() { RemoveTree(path_); }

bool TempFolder::exists(const std::string& name) const { return FileExists(file(name)); }

bool TempFolder::isFile(const std::string& name) const {
  DWORD attributes = GetFileAttributesA(file(name).c_str());
  // The invalid value has every bit set, the directory bit included, so it is tested by itself.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string TempFolder::readFile(const std::string& name) const { return ReadWholeFile(file(name)); }

bool TempFolder::writeFile(const std::string& name, const std::string& contents) const {
  return WriteWholeFile(file(name), contents);
}

bool TempFolder::readStream(const std::string& name, std::vector<uint8_t>* bytes) const {
  return ReadWholeStream(file(name), bytes);
}

void RemoveTree(const std::string& folder) { RemoveTree(Widen(folder)); }

// Works depth first, because RemoveDirectoryW removes only an empty folder. A folder that does not
// exist simply finds nothing.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = found.cFileName;
      // Following these two entries would recurse into the folder itself or climb to its parent.
      if (name == L"." || name == L"..") continue;
      std::wstring full = folder + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(full);
      } else {
        SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);  // a read-only file too
        DeleteFileW(full.c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

// Creates each prefix that ends before a separator, then the whole path: for C:\a\b it passes over
// "C:" and makes C:\a and C:\a\b.
bool MakeFolders(const std::wstring& folder) {
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i == folder.size() || folder[i] == L'\\' || folder[i] == L'/') {
      std::wstring part = folder.substr(0, i);
      if (part.size() > 2 || (part.size() == 2 && part[1] != L':')) CreateDirectoryW(part.c_str(), nullptr);
    }
  }
  // Creating a folder that exists fails, so success is judged by what stands at the path in the
  // end.
  DWORD attributes = GetFileAttributesW(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string ReadWholeFile(const std::string& path) { return ReadWholeFile(Widen(path)); }

// An empty result means an empty file or one that could not be opened; callers that must tell them
// apart need FileExists.
std::string ReadWholeFile(const std::wstring& path) {
  // Shared for writing too: a program under test may still hold the file open.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::string bytes;
  std::vector<char> buffer(1 << 16);
  DWORD got = 0;
  while (ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) && got > 0)
    bytes.append(buffer.data(), got);
  CloseHandle(file);
  return bytes;
}

bool WriteWholeFile(const std::string& path, const std::string& contents) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size();
  // fclose comes first so that it runs even after a short write; it also reports a failure to
  // flush buffered bytes.
  return std::fclose(f) == 0 && ok;
}

// A final line end adds no empty line, but empty lines in between are kept: "a\r\n\r\nb\n" gives
// "a", "" and "b".
std::vector<std::string> TextLines(const std::string& text) {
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

bool ReadWholeStream(const std::string& path, std::vector<uint8_t>* bytes) { return ReadWholeStreamAt(path, bytes); }
bool ReadWholeStream(const std::wstring& path, std::vector<uint8_t>* bytes) { return ReadWholeStreamAt(path, bytes); }

// An existing target folder is fine, as the result of its creation is ignored. The first failed
// copy ends the work and leaves earlier copies in place.
bool CopyStreamFiles(const std::string& from, const std::string& to) {
  const char* const names[3] = {"comstream.rbq", "bufstream.rbq", "texstream.rbq"};
  CreateDirectoryA(to.c_str(), nullptr);
  for (const char* name : names)
    if (!CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE)) return false;
  return true;
}

std::string BuildBinFolder() {
  // The build folder is a Unix path; Wine shows the Unix root as drive Z:.
  std::string windowsPath = "Z:";
  // With RBQ_BIN_DIR as /build/bin the result is Z:\build\bin.
  for (char c : std::string(RBQ_BIN_DIR)) windowsPath += c == '/' ? '\\' : c;
  return windowsPath;
}

std::string ExecutableFolder() {
  char path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string full(path, n);
  // Cuts at the last separator, so the folder comes back without a trailing one.
  return full.substr(0, full.find_last_of("\\/"));
}

std::wstring WideExecutableFolder() {
  wchar_t path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring full(path, n);
  return full.substr(0, full.find_last_of(L"\\/"));
}
