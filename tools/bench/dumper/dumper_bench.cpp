// Writes a synthetic capture of a Direct3D 8 game (a device, a texture and a buffer, then
// frames of state changes and draws) into a temporary folder, runs Drimmon.exe from the same
// folder as this program on it with its output going to a pipe that is drained, and prints
// the lines per second, best of three runs.
//
//   dumper_bench.exe [FRAMES]
#include <windows.h>
#include <d3d8.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "records/device8_payloads.h"
#include "records/device_payloads.h"
#include "records/global_payloads.h"
#include "records/resource_payloads.h"
#include "stream_file.h"
#include "typed_io.h"

namespace {

// Everything before the last separator; a path without one comes back whole.
std::wstring Folder(const wchar_t* path) {
  std::wstring p = path;
  return p.substr(0, p.find_last_of(L"\\/"));
}

// Returns the number of listing lines: one per record.
uint64_t WriteSyntheticCapture(const std::wstring& path, uint32_t frames) {
  StreamFile* out = OpenStream(path.c_str(), STREAM_WRITE | STREAM_COMPRESSED | STREAM_OVERLAPPED | STREAM_PRECACHE);
  if (!out) return 0;
  // Only the command stream exists in this capture. The places of the buffer and texture streams
  // stay null, so the records below carry no bulk data: the Clear and the Unlock pass null
  // pointers.
  StreamFile* streams[3] = {out, nullptr, nullptr};
  uint64_t lines = 0;
  // Writes a creation record field by field: object id 0, the command code and the 16-byte
  // interface identifier, 22 bytes before compression. It counts its own line, while the callers
  // of WriteRecord add theirs by hand.
  auto create = [&](const GUID& iid) {
    WriteU32(out, 0);
    WriteU16(out, GlobalCmdCreateObject);
    WriteBytes(out, &iid, sizeof iid);
    ++lines;
  };
  // The numbers beside the three calls are the ids that the objects get by order of creation.
  // Later records name them: 1 for the device, 2 as the texture that is set, 3 as the stream
  // source and the locked buffer. Moving a create() call would change these ids.
  create(IID_IDirect3DDevice8);  // 1
  CreateTexturePayload texture{256, 256, 1, 0, 21, 1};
  WriteRecord(streams, 1, texture);
  create(IID_IDirect3DTexture8);  // 2
  CreateVertexBufferPayload buffer{65536, 8, 0x142, 1};
  WriteRecord(streams, 1, buffer);
  create(IID_IDirect3DVertexBuffer8);  // 3
  // The texture and buffer creation calls; with the three create() lines, 5 lines come before the
  // first frame.
  lines += 2;
  static const uint8_t matrix[64] = {};
  for (uint32_t f = 0; f < frames; ++f) {
    // The frame number sits in the low bits of the colour, so that the clears of successive frames
    // differ.
    ClearPayload clear{0, nullptr, 3, 0xFF000000u | f, 1.0f, 0};
    WriteRecord(streams, 1, clear);
    BeginScenePayload begin;
    WriteRecord(streams, 1, begin);
    lines += 2;
    // 40 rounds of 5 records make 200 lines, and with the 2 before and the 5 after them a frame
    // has 207. The default of 2000 frames gives 414000 lines, 414005 with the opening ones.
    for (uint32_t d = 0; d < 40; ++d) {
      // The values vary with d so that the lines are not all alike: states 7 to 26, transforms 1
      // to 3, and a new start and count for each draw.
      SetRenderStatePayload state{7 + d % 20, d};
      SetTransformPayload transform{d % 3 + 1, matrix};
      SetTexturePayload setTexture{0, 2};
      SetStreamSourcePayload8 source{0, 3, 24};
      DrawPrimitivePayload draw{4, d * 300, 100 + d};
      WriteRecord(streams, 1, state);
      WriteRecord(streams, 1, transform);
      WriteRecord(streams, 1, setTexture);
      WriteRecord(streams, 1, source);
      WriteRecord(streams, 1, draw);
      lines += 5;
    }
    LockPayload lock{0, 4096, 0x2000};
    UnlockPayload unlock{0, 4096, nullptr};
    WriteRecord(streams, 3, lock);
    WriteRecord(streams, 3, unlock);
    EndScenePayload end;
    PresentPayload present;
    WriteRecord(streams, 1, end);
    FrameEndPayload time{f * 16666ull};
    WriteRecord(streams, 1, present);
    WriteRecord(streams, 0, time);
    lines += 5;
  }
  CloseStream(out);
  // At least 5 even for 0 frames, so a result of 0 means that the file could not be opened.
  return lines;
}

// Seconds that one Drimmon run took, with its output drained from a pipe; bytes counted.
double TimeDrimmon(const std::wstring& exe, const std::wstring& folder, uint64_t* bytes) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE readEnd, writeEnd;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 1 << 20)) return -1;
  // The child inherits handles, but only the write end is meant for it.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = writeEnd;
  PROCESS_INFORMATION process = {};
  // CreateProcessW may write into its command line, so it gets a buffer of its own and not a
  // literal.
  std::wstring commandLine = L"\"" + exe + L"\"";
  LARGE_INTEGER frequency, start, stop;
  QueryPerformanceFrequency(&frequency);
  // The clock starts before the process is created, so loading and starting the program count as
  // part of the run.
  QueryPerformanceCounter(&start);
  BOOL ok = CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup,
                           &process);
  // This process must give up its copy of the write end, or the read loop below would never see
  // the pipe end.
  CloseHandle(writeEnd);
  if (!ok) {
    CloseHandle(readEnd);
    return -1;
  }
  static char chunk[1 << 16];
  DWORD got = 0;
  *bytes = 0;
  while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got) *bytes += got;
  // The end of the output can come a little before the end of the process; the time runs to the
  // latter.
  WaitForSingleObject(process.hProcess, INFINITE);
  QueryPerformanceCounter(&stop);
  CloseHandle(readEnd);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return double(stop.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Text that is no number gives 0 frames, which still leaves the opening records.
  uint32_t frames = argc > 1 ? static_cast<uint32_t>(_wtoi(argv[1])) : 2000;
  wchar_t self[MAX_PATH], temp[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"dumper_bench_" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  std::wstring stream = folder + L"\\comstream.rbq";
  uint64_t records = WriteSyntheticCapture(stream, frames);
  if (!records) {
    std::printf("could not write %ls\n", stream.c_str());
    return 1;
  }
  std::wstring exe = Folder(self) + L"\\Drimmon.exe";
  // Larger than any real run, so the first one replaces it. The shortest time counts, as other
  // load on the machine can only lengthen a run.
  double best = 1e30;
  uint64_t bytes = 0;
  for (int run = 0; run < 3; ++run) {
    // A negative time is the sign of a failed start. The byte count is set afresh by each run and
    // not added up.
    double seconds = TimeDrimmon(exe, folder, &bytes);
    if (seconds < 0) {
      std::printf("could not start %ls\n", exe.c_str());
      return 1;
    }
    if (seconds < best) best = seconds;
  }
  std::printf("lines: %llu, listing: %.1f MB, best of 3: %.3f s, %.0f lines per second, %.1f MB/s\n",
              static_cast<unsigned long long>(records), bytes / 1e6, best, records / best, bytes / 1e6 / best);
  // The file goes first, because RemoveDirectoryW fails on a folder that is not empty.
  DeleteFileW(stream.c_str());
  RemoveDirectoryW(folder.c_str());
  return 0;
}
