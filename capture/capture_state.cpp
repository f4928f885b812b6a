#include "capture_state.h"
#include <cstdarg>
#include <cstdio>

StreamFile* CaptureStreams[3] = {nullptr, nullptr, nullptr};

const char* const CaptureStreamNames[3] = {"comstream.rbq", "bufstream.rbq", "texstream.rbq"};
// Command: write, compressed, overlapped, small (32 KiB) blocks; the others 64 KiB blocks.
const uint32_t CaptureStreamFlags[3] = {
    STREAM_WRITE | STREAM_COMPRESSED | STREAM_OVERLAPPED | STREAM_PRECACHE,
    STREAM_WRITE | STREAM_COMPRESSED | STREAM_OVERLAPPED,
    STREAM_WRITE | STREAM_COMPRESSED | STREAM_OVERLAPPED,
};
const char* const ErrorLogName = "rbq_errors.txt";

namespace {

// Initialised before any intercept can exist (static construction precedes DllMain) and never
// deleted: objects may still be released while the process winds down.
struct CaptureLock {
  CRITICAL_SECTION section;
  CaptureLock() { InitializeCriticalSection(&section); }
};
CaptureLock captureLock;

bool streamsTried = false;
volatile LONG objectIdCounter = 0;

const char* const openFailures[3] = {
    "Failed to create comstream file",
    "Failed to create bufstream file",
    "Failed to create texstream file",
};

}  // namespace

namespace {
// Both under the capture lock.
int callDepth = 0;
bool callerSilent = false;
}  // namespace

CaptureCallGuard::CaptureCallGuard() {
  EnterCriticalSection(&captureLock.section);
  ++callDepth;
}
CaptureCallGuard::~CaptureCallGuard() {
  if (--callDepth == 0) callerSilent = false;  // the game's call is over
  LeaveCriticalSection(&captureLock.section);
}

bool CaptureCallerSilent() { return callerSilent; }
void SetCaptureCallerSilent(bool silent) { callerSilent = silent; }

void LogError(const char* format, ...) {
  CaptureCallGuard lock;  // lines of two threads must not interleave
  FILE* log = std::fopen(ErrorLogName, "a");
  if (!log) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(log, format, args);
  va_end(args);
  std::fputc('\n', log);
  std::fclose(log);
}

uint32_t NextObjectId() { return static_cast<uint32_t>(InterlockedIncrement(&objectIdCounter)); }

void OpenCaptureStreams() {
  CaptureCallGuard lock;
  if (streamsTried) return;
  streamsTried = true;  // a failure is never retried
  StreamFile* opened[3] = {nullptr, nullptr, nullptr};
  for (int i = 0; i < 3; ++i) {
    opened[i] = OpenStream(CaptureStreamNames[i], CaptureStreamFlags[i]);
    if (!opened[i]) {
      LogError("%s", openFailures[i]);
      // Close what was opened, newest first; files already created stay as they are.
      for (int j = i - 1; j >= 0; --j) CloseStream(opened[j]);
      return;
    }
  }
  DeleteFileA(ErrorLogName);  // messages of this run start a fresh log
  // The command stream goes last: capture switches on only when all three are set.
  CaptureStreams[TEXTURE_STREAM] = opened[TEXTURE_STREAM];
  CaptureStreams[BUFFER_STREAM] = opened[BUFFER_STREAM];
  CaptureStreams[COMMAND_STREAM] = opened[COMMAND_STREAM];
}

void FlushCaptureStreams() {
  CaptureCallGuard lock;
  if (!CaptureOn()) return;
  FlushStream(CaptureStreams[COMMAND_STREAM]);
  FlushStream(CaptureStreams[BUFFER_STREAM]);
  FlushStream(CaptureStreams[TEXTURE_STREAM]);
}

void CloseCaptureStreams() {
  // No lock here: at process end other threads are gone, and one that died holding the lock
  // must not stop the last blocks from reaching the files.
  StreamFile* command = CaptureStreams[COMMAND_STREAM];
  StreamFile* buffer = CaptureStreams[BUFFER_STREAM];
  StreamFile* texture = CaptureStreams[TEXTURE_STREAM];
  CaptureStreams[COMMAND_STREAM] = nullptr;  // capture off before anything closes
  CaptureStreams[BUFFER_STREAM] = nullptr;
  CaptureStreams[TEXTURE_STREAM] = nullptr;
  if (buffer) CloseStream(buffer);
  if (command) CloseStream(command);
  if (texture) CloseStream(texture);
}
