/*
 * Turns lists of record writers into command streams on disk, runs the dumper on them and returns
 * what it printed. A test makes a TempFolder, writes comstream.rbq into it, then passes the same
 * folder to RunDrimmon or DumpInProcess, which look for that fixed name. The text helpers build
 * the expected output for comparison. Writers copy what they capture, so one list can be run
 * again, first to measure offsets and then to write the stream.
 */
#include "dumper_harness.h"

#include <cstdarg>
#include <cstdio>
#include "listing_case.h"
#include "dump_program.h"
#include "object_table.h"
#include "records/command_codes.h"
#include "stream_file.h"
#include "text_output.h"
#include "typed_io.h"

namespace {

// As the capture library opens the command stream: write, compressed, overlapped, 32 KiB blocks.
constexpr uint32_t kCaptureFlags = STREAM_WRITE | STREAM_COMPRESSED | STREAM_OVERLAPPED | STREAM_PRECACHE;

// Deletes depth first, because RemoveDirectoryW removes only empty directories.
void RemoveTree(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = found.cFileName;
      // Following "." or ".." would recurse into this folder again or climb out of it.
      if (name == L"." || name == L"..") continue;
      std::wstring child = path + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(child);
      else
        DeleteFileW(child.c_str());
    } while (FindNextFileW(h, &found));
    // An open search handle would keep the directory in use.
    FindClose(h);
  }
  RemoveDirectoryW(path.c_str());
}

// Collects the bytes that the record writers produce by writing them to a scratch stream.
class ByteCollector {
 public:
  explicit ByteCollector(const std::vector<RecordWriter>& records) {
    TempFolder folder;
    std::wstring path = folder.file(L"raw.bin");
    // No STREAM_COMPRESSED here, unlike kCaptureFlags: callers want offsets in uncompressed bytes.
    StreamFile* out = OpenStream(path.c_str(), STREAM_WRITE);
    if (!out) return;
    StreamFile* streams[3] = {out, nullptr, nullptr};
    for (const RecordWriter& write : records) write(streams);
    // Closed before the file is reopened, so that its size covers all records.
    CloseStream(out);
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD size = GetFileSize(h, nullptr), got = 0;
    bytes.resize(size);
    if (size && !ReadFile(h, bytes.data(), size, &got, nullptr)) bytes.clear();
    CloseHandle(h);
  }
  std::vector<uint8_t> bytes;
};

}  // namespace

TempFolder::TempFolder() {
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  static unsigned serial = 0;
  for (;;) {
    wchar_t name[64];
    // Process id plus serial keeps parallel test processes apart, as in drimmon_4120_0.
    swprintf(name, 64, L"drimmon_%lu_%u", GetCurrentProcessId(), serial++);
    path_ = std::wstring(base) + name;
    if (CreateDirectoryW(path_.c_str(), nullptr)) break;
    // A leftover folder moves on to the next serial; another error ends the loop, as retrying
    // could go on forever.
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
}

TempFolder::~TempFolder() { RemoveTree(path_); }

// The id comes before the code, which is why Listing::nextCodePosition adds 4 to the bytes already
// written.
RecordWriter Raw(uint32_t objectId, uint16_t code, std::vector<uint8_t> payload) {
  return [objectId, code, payload](StreamFile** streams) {
    WriteU32(streams[0], objectId);
    WriteU16(streams[0], code);
    if (!payload.empty()) WriteBytes(streams[0], payload.data(), static_cast<uint32_t>(payload.size()));
  };
}

RecordWriter Bytes(std::vector<uint8_t> bytes) {
  return [bytes](StreamFile** streams) {
    if (!bytes.empty()) WriteBytes(streams[0], bytes.data(), static_cast<uint32_t>(bytes.size()));
  };
}

// Carries no id for the new object: the record is addressed to object 0 and holds just the GUID's
// bytes.
RecordWriter Create(const GUID& iid) {
  std::vector<uint8_t> raw(sizeof(GUID));
  memcpy(raw.data(), &iid, sizeof(GUID));
  return Raw(0, GlobalCmdCreateObject, raw);
}

bool WriteCommandStream(const std::wstring& folder, const std::vector<RecordWriter>& records) {
  StreamFile* out = OpenStream((folder + L"\\comstream.rbq").c_str(), kCaptureFlags);
  if (!out) return false;
  StreamFile* streams[3] = {out, nullptr, nullptr};
  for (const RecordWriter& write : records) write(streams);
  CloseStream(out);
  return true;
}

std::vector<uint8_t> RecordBytes(const std::vector<RecordWriter>& records) {
  return ByteCollector(records).bytes;
}

bool WriteCommandStreamBytes(const std::wstring& folder, const std::vector<uint8_t>& bytes) {
  return WriteCommandStream(folder, {Bytes(bytes)});
}

std::wstring ExecutableFolder() {
  wchar_t self[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, n);
  return path.substr(0, path.find_last_of(L"\\/"));
}

DumpResult RunDrimmon(const std::wstring& folder) {
  DumpResult result;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return result;
  // The child should inherit only the write end.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process = {};
  std::wstring exe = ExecutableFolder() + L"\\Drimmon.exe";
  // CreateProcessW may modify this buffer, so it must be a writable string.
  std::wstring commandLine = L"\"" + exe + L"\"";
  BOOL started = CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                folder.c_str(), &startup, &process);
  // While this copy of the write end stays open, the read loop below would never see the end of
  // the pipe.
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return result;
  }
  result.started = true;
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0) result.output.append(chunk, got);
  CloseHandle(readEnd);
  // Waits only after the pipe is drained; a child blocked on a full pipe would never exit.
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &result.exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

InProcessDump DumpInProcess(const std::wstring& folder) {
  CaptureOutput(true);
  int exitCode = DumpCommandStream((folder + L"\\comstream.rbq").c_str());
  // Taken before capturing is switched off.
  std::string output = TakeCapturedOutput();
  CaptureOutput(false);
  return {exitCode, output};
}

std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string CreatedLine(uint32_t id, const GUID& iid) {
  char line[128];
  // The first two bytes of Data4 form the fourth group, the other six the last.
  snprintf(line, sizeof line, "  1: Created Object %u (IID = {%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X})\n", id,
           static_cast<unsigned long>(iid.Data1), iid.Data2, iid.Data3, iid.Data4[0], iid.Data4[1], iid.Data4[2],
           iid.Data4[3], iid.Data4[4], iid.Data4[5], iid.Data4[6], iid.Data4[7]);
  return line;
}

// Returns an empty string when the text has fewer than n line ends: "a\nb\n" gives "b\n" for 1 and
// nothing for 3.
std::string DropLines(const std::string& text, size_t n) {
  size_t at = 0;
  for (size_t i = 0; i < n && at != std::string::npos; ++i) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  return at == std::string::npos ? std::string() : text.substr(at);
}

std::string Format(const char* format, ...) {
  // Longer results are cut to 511 characters.
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}
