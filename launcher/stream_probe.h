// What the settings dialog knows of the three stream files of a folder: whether each opens
// and how large it is, and what that means for its controls. Nothing here reads a file.
#pragma once
#include <array>
#include <cstdint>
#include <string>

enum StreamKind { kComStream, kBufStream, kTexStream, kStreamKinds };

// "comstream.rbq", "bufstream.rbq" or "texstream.rbq".
const wchar_t* StreamFileName(StreamKind kind);

struct StreamFileProbe {
  bool opened = false;
  uint64_t size = 0;  // 0 when the file did not open
};

// The path of one stream file in `folder`, as the player forms it from the folder it is given.
std::wstring StreamFilePath(const std::wstring& folder, StreamKind kind);

// Opens the file for its size only, the way the player opens it (read access, read sharing);
// a missing, locked or unreadable file, or a folder of that name, comes back as not opened.
StreamFileProbe ProbeStreamFile(const std::wstring& path);

using FolderProbe = std::array<StreamFileProbe, kStreamKinds>;
FolderProbe ProbeStreamFolder(const std::wstring& folder);

// Command streams up to this size are ticked for precaching when a folder is chosen.
constexpr uint64_t kDefaultPrecacheLimit = 134217728;

// The text beside a stream's checkbox: whole megabytes, or "???" for a file that did not open.
std::wstring StreamSizeText(const StreamFileProbe& probe);
// Whole megabytes (1,048,576 bytes, the remainder dropped) in decimal digits.
std::wstring WholeMegabytes(uint64_t bytes);
// Whether a stream's checkbox starts ticked after a folder was chosen.
bool TickedWhenChosen(StreamKind kind, const StreamFileProbe& probe);
// Play needs all three files.
bool FolderCanPlay(const FolderProbe& probe);
// The byte sizes of the ticked streams added up.
uint64_t TickedTotal(const std::array<uint64_t, kStreamKinds>& sizes,
                     const std::array<bool, kStreamKinds>& ticked);

// The folder of a file chosen in the Open dialog: the path cut at its last backslash; empty
// when the path has none.
std::wstring FolderOfChosenFile(const std::wstring& path);
