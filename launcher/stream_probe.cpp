#include "stream_probe.h"

#include <windows.h>

#include "player_command_line.h"

const wchar_t* StreamFileName(StreamKind kind) {
  switch (kind) {
    case kComStream: return L"comstream.rbq";
    case kBufStream: return L"bufstream.rbq";
    default: return L"texstream.rbq";
  }
}

std::wstring StreamFilePath(const std::wstring& folder, StreamKind kind) {
  // The player gets the folder without its trailing backslash and adds one: probe that path.
  return FolderWithoutTrailingBackslash(folder) + L"\\" + StreamFileName(kind);
}

StreamFileProbe ProbeStreamFile(const std::wstring& path) {
  StreamFileProbe probe;
  // Read access, though nothing is read: the player opens the file so, and without it a file
  // that another program holds unshared, or that may not be read, would still open here.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return probe;
  LARGE_INTEGER size;
  if (GetFileSizeEx(file, &size)) {
    probe.opened = true;
    probe.size = static_cast<uint64_t>(size.QuadPart);
  }
  CloseHandle(file);
  return probe;
}

FolderProbe ProbeStreamFolder(const std::wstring& folder) {
  FolderProbe probe;
  for (int kind = 0; kind < kStreamKinds; ++kind)
    probe[kind] = ProbeStreamFile(StreamFilePath(folder, static_cast<StreamKind>(kind)));
  return probe;
}

std::wstring WholeMegabytes(uint64_t bytes) { return std::to_wstring(bytes / 1048576); }

std::wstring StreamSizeText(const StreamFileProbe& probe) {
  return probe.opened ? WholeMegabytes(probe.size) : L"???";
}

bool TickedWhenChosen(StreamKind kind, const StreamFileProbe& probe) {
  return kind == kComStream && probe.opened && probe.size <= kDefaultPrecacheLimit;
}

bool FolderCanPlay(const FolderProbe& probe) {
  for (const StreamFileProbe& stream : probe)
    if (!stream.opened) return false;
  return true;
}

uint64_t TickedTotal(const std::array<uint64_t, kStreamKinds>& sizes,
                     const std::array<bool, kStreamKinds>& ticked) {
  uint64_t total = 0;
  for (int kind = 0; kind < kStreamKinds; ++kind)
    if (ticked[kind]) total += sizes[kind];
  return total;
}

std::wstring FolderOfChosenFile(const std::wstring& path) {
  size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}
