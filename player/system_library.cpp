#include "system_library.h"

#include <cwchar>

HMODULE LoadSystemLibrary(const wchar_t* fileName) {
  const UINT capacity = 1024;
  wchar_t path[capacity];
  UINT length = GetSystemDirectoryW(path, capacity);
  // 0 is a failure, a value of capacity or more the size the directory would need.
  if (length == 0 || length >= capacity) return nullptr;
  size_t nameLength = wcslen(fileName);
  if (length + 1 + nameLength >= capacity) return nullptr;
  path[length] = L'\\';
  wmemcpy(path + length + 1, fileName, nameLength + 1);
  return LoadLibraryW(path);
}
