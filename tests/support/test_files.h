// Files and folders of a test on the real disk: a temporary folder removed with its content,
// whole files and whole compressed streams read back, and where the build's programs are.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A fresh empty folder "<temp>\<prefix>_<process id>_<n>"; removed with everything inside at
// destruction.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "\\" + name; }

  bool exists(const std::string& name) const;
  bool isFile(const std::string& name) const;  // exists and is no folder
  std::string readFile(const std::string& name) const;  // empty when missing
  bool writeFile(const std::string& name, const std::string& contents) const;
  // The whole decompressed content of a stream file in the folder; false when it cannot be opened.
  bool readStream(const std::string& name, std::vector<uint8_t>* bytes) const;

 private:
  std::string path_;
};

// Removes a folder with everything in it, the folder itself last.
void RemoveTree(const std::string& folder);
void RemoveTree(const std::wstring& folder);
// Creates a folder and its parents; true when it exists afterwards.
bool MakeFolders(const std::wstring& folder);

bool FileExists(const std::string& path);
bool FileExists(const std::wstring& path);
std::string ReadWholeFile(const std::string& path);  // empty when missing
std::string ReadWholeFile(const std::wstring& path);
bool WriteWholeFile(const std::string& path, const std::string& contents);
// Lines split at '\n', a '\r' before it removed; no empty line after a final '\n'.
std::vector<std::string> TextLines(const std::string& text);

// The whole decompressed content of a compressed stream file, read through the stream library.
// A short read ends it: the clean end, or a block that cannot be decoded (which then shows as
// missing records). False when the file cannot be opened.
bool ReadWholeStream(const std::string& path, std::vector<uint8_t>* bytes);
bool ReadWholeStream(const std::wstring& path, std::vector<uint8_t>* bytes);
// The three stream files of a capture ("comstream.rbq", "bufstream.rbq", "texstream.rbq")
// copied from one folder into another, which is made when missing.
bool CopyStreamFiles(const std::string& from, const std::string& to);

// The build's bin folder, as a Windows path.
std::string BuildBinFolder();
// The folder of the running executable.
std::string ExecutableFolder();
std::wstring WideExecutableFolder();
