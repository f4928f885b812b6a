// Process-wide state of the one capture a process holds: the three open streams, the error
// log, object ids and the lock that keeps records whole and ids in creation-record order when
// a game calls Direct3D from several threads.
//
// Capture is on exactly while the command stream is open; the three streams are all open or
// all closed. Every recording step tests CaptureOn() first and writes nothing while it is off.
//
// Shape of a recorded method (every intercept):
//
//   HRESULT Foo::Bar(UINT x) {
//     CaptureCallGuard lock;                 // from the record through the wrap of the result
//     BarPayload p; p.X = x; record(p);      // InterceptBase::record: writes only while on
//     return real_->Bar(x);
//   }
//
// This header includes neither d3d8.h nor d3d9.h.
#pragma once
#include <cstdint>
#include <windows.h>
#include "object_table.h"  // StreamIndex
#include "stream_file.h"
#include "records/payload.h"

// The open streams in the readers' order: command, buffer, texture (see StreamIndex in
// object_table.h). All null while capture is off, so `WriteRecord(CaptureStreams, id, p)`
// may be called once CaptureOn() said yes.
extern StreamFile* CaptureStreams[3];
inline bool CaptureOn() { return CaptureStreams[0] != nullptr; }
inline StreamFile* CommandStream() { return CaptureStreams[0]; }
inline StreamFile* BufferStream() { return CaptureStreams[1]; }
inline StreamFile* TextureStream() { return CaptureStreams[2]; }

// File names and open flags of the three streams, in the readers' order.
extern const char* const CaptureStreamNames[3];   // "comstream.rbq", "bufstream.rbq", "texstream.rbq"
extern const uint32_t CaptureStreamFlags[3];      // 29, 13, 13
extern const char* const ErrorLogName;            // "rbq_errors.txt"

// Appends one line (printf-style) to "rbq_errors.txt" in the current directory, whether or not
// capture is on; the message is dropped when the file cannot be opened.
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// 1, 2, 3 ... in intercept construction order, across both APIs; never reused.
uint32_t NextObjectId();

// Opens the three streams; only the first call of the process does anything. On success the
// error log of an earlier run is deleted; on failure the reason is logged and capture stays off
// for the whole process.
void OpenCaptureStreams();

// While capture is on: writes each compressed stream's partial block (command, buffer, texture).
// Called when an IDirect3D or device intercept dies.
void FlushCaptureStreams();

// The same after the game crashed (crash_watch.h), on the thread of the crash: never waits long
// for the capture lock and runs on a stack of its own. Threads that start a recorded call
// meanwhile wait until it is done, so that the lock comes free between two of their calls; a
// thread that holds the lock longer (stuck in a real call) makes it give up without writing.
// The thread of the crash may hold the lock itself (the crash came inside a recorded call): the
// blocks then end with what that call had written.
void FlushCaptureStreamsAfterCrash();

// At process end: closes buffer, command and texture stream, in that order, writing each last
// partial block. Capture is off afterwards.
void CloseCaptureStreams();

// The process-wide recursive capture lock (a CRITICAL_SECTION, cheap when uncontended). Every
// recorded call holds it from its record through the real call to the wrap of what it hands
// out; intercept construction and destruction take it too. Lock order: this lock before any
// lock of the stream layer.
class CaptureCallGuard {
 public:
  CaptureCallGuard();
  ~CaptureCallGuard();
  CaptureCallGuard(const CaptureCallGuard&) = delete;
  CaptureCallGuard& operator=(const CaptureCallGuard&) = delete;
};

// Whether the game's current call (the object whose record step ran last within it) is one of
// an intercept that records nothing any more; intercepts that such a call hands out record
// nothing either. Reset when the outermost CaptureCallGuard of the call ends.
bool CaptureCallerSilent();
void SetCaptureCallerSilent(bool silent);

// A record on the global object 0 (creation, destruction, timers, Direct3DCreate), written only
// while capture is on.
template <class P>
void WriteGlobalRecord(P& payload) {
  if (CaptureOn()) WriteRecord(CaptureStreams, 0, payload);
}
