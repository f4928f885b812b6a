#include "capture_state.h"
#include <cstdarg>
#include <cstdio>
#include "crash_stack.h"
#include "crash_watch.h"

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
// All three under the capture lock.
int callDepth = 0;
bool callerSilent = false;
DWORD lockOwner = 0;  // the thread that holds the lock, 0 when none

// How long a flush after a crash waits for a thread that holds the capture lock, and how long
// a thread that starts a recorded call waits for such a flush: bounded, so that a thread stuck
// in a real call (say, on a lock of the runtime that the crashed thread held) hangs nothing.
constexpr DWORD kCrashFlushWaitMs = 3000;
volatile LONG crashFlushesPending = 0;

// A thread that starts a recorded call while a flush after a crash waits for the lock.
void WaitOutCrashFlush() {
  if (lockOwner == GetCurrentThreadId()) return;  // inside a call already: it must be able to end
  const DWORD start = GetTickCount();
  while (crashFlushesPending && GetTickCount() - start < 2 * kCrashFlushWaitMs) Sleep(1);
}

}  // namespace

CaptureCallGuard::CaptureCallGuard() {
  if (crashFlushesPending) WaitOutCrashFlush();
  EnterCriticalSection(&captureLock.section);
  if (++callDepth == 1) lockOwner = GetCurrentThreadId();
}
CaptureCallGuard::~CaptureCallGuard() {
  if (--callDepth == 0) {
    callerSilent = false;  // the game's call is over
    lockOwner = 0;
  }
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
  WatchForCrashes();
  // The command stream goes last: capture switches on only when all three are set.
  CaptureStreams[TEXTURE_STREAM] = opened[TEXTURE_STREAM];
  CaptureStreams[BUFFER_STREAM] = opened[BUFFER_STREAM];
  CaptureStreams[COMMAND_STREAM] = opened[COMMAND_STREAM];
}

namespace {
void FlushOpenStreams() {
  FlushStream(CaptureStreams[COMMAND_STREAM]);
  FlushStream(CaptureStreams[BUFFER_STREAM]);
  FlushStream(CaptureStreams[TEXTURE_STREAM]);
}
}  // namespace

void FlushCaptureStreams() {
  CaptureCallGuard lock;
  if (CaptureOn()) FlushOpenStreams();
}

void FlushCaptureStreamsAfterCrash() {
  if (!CaptureOn()) return;
  InterlockedIncrement(&crashFlushesPending);
  const DWORD start = GetTickCount();
  bool locked = TryEnterCriticalSection(&captureLock.section);
  while (!locked && GetTickCount() - start < kCrashFlushWaitMs) {
    Sleep(1);
    locked = TryEnterCriticalSection(&captureLock.section);
  }
  if (locked) {
    if (CaptureOn()) RunOnCrashStack(FlushOpenStreams);
    LeaveCriticalSection(&captureLock.section);
  }
  InterlockedDecrement(&crashFlushesPending);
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
