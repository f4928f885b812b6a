// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once
#include <cstdint>
#include <string>

class TempFolder {
public:
  // `name` is part of the folder's name (it may hold spaces).
  explicit TempFolder(const std::wstring& name = L"launcher test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::wstring& Path() const { return path_; }
  // A file of `size` bytes (the length is set, not written, so large files cost nothing).
  void MakeFile(const std::wstring& name, uint64_t size) const;

private:
  std::wstring path_;
};

// Deletes a folder and everything in it.
void RemoveFolder(const std::wstring& path);
