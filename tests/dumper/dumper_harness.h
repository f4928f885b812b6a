// Real command streams on disk and real Drimmon processes for the dumper's tests.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <windows.h>
#include "records/payload.h"

// A fresh folder under the temp directory, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::wstring& path() const { return path_; }
  std::wstring file(const wchar_t* name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
};

// Writes one record into a command stream; the stream array has no buffer or texture stream.
typedef std::function<void(StreamFile** streams)> RecordWriter;

template <class P>
RecordWriter Rec(uint32_t objectId, P payload) {
  return [objectId, payload](StreamFile** streams) mutable { WriteRecord(streams, objectId, payload); };
}
// A header and any bytes, for records that the payload structs cannot express.
RecordWriter Raw(uint32_t objectId, uint16_t code, std::vector<uint8_t> payload = {});
RecordWriter Bytes(std::vector<uint8_t> bytes);
// The global creation record of an object with this interface.
RecordWriter Create(const GUID& iid);

// Writes "comstream.rbq" into the folder as the capture library does (compressed, 32 KiB
// blocks); false when the file could not be written.
bool WriteCommandStream(const std::wstring& folder, const std::vector<RecordWriter>& records);
// The decompressed bytes that those records make.
std::vector<uint8_t> RecordBytes(const std::vector<RecordWriter>& records);
bool WriteCommandStreamBytes(const std::wstring& folder, const std::vector<uint8_t>& bytes);

struct DumpResult {
  bool started = false;
  DWORD exitCode = 0;
  std::string output;  // the bytes of standard output as they came through the pipe
};
// Runs Drimmon.exe (beside the test executable) in the folder and collects its output.
DumpResult RunDrimmon(const std::wstring& folder);

struct InProcessDump {
  int exitCode;
  std::string output;
};
// The dumper's own run inside the test process, for sweeps too large for one process each.
InProcessDump DumpInProcess(const std::wstring& folder);

// The listing as the dumper's text-mode output gives it: "\n" becomes "\r\n".
std::string Crlf(const std::string& text);
// The "Created Object" line for the object that a creation record announces.
std::string CreatedLine(uint32_t id, const GUID& iid);
// Output with its first n lines removed.
std::string DropLines(const std::string& text, size_t n);
std::wstring ExecutableFolder();
