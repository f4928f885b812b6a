// One open stream file: plain, overlapped, precached in memory, or an RBQ compressed stream.
#pragma once
#include <cstdint>
#include <windows.h>

struct CompressedStream;

enum StreamOpenFlags : uint32_t {
  STREAM_WRITE = 1,
  STREAM_READ = 2,
  STREAM_COMPRESSED = 4,
  STREAM_OVERLAPPED = 8,
  STREAM_PRECACHE = 16,  // reading: hold the whole file in memory; writing compressed: 32 KiB blocks
};

struct StreamFile {
  HANDLE file;
  CompressedStream* compressed;
  uint8_t* memory;
  uint64_t size;
  uint64_t position;
  OVERLAPPED* overlapped;
  uint8_t pending;
};

typedef void (*StreamProgressFn)(uint64_t position, uint64_t size);

// Process-wide values of the layer.
extern uint64_t MaxCacheSize;                   // precache limit, default 64 MiB
extern StreamProgressFn StreamProgressCallback;  // called after each 4 MiB chunk of an overlapped read
extern uint32_t LastReadCount;                  // count of the last typed read (and of a precache read)
extern uint32_t LastWriteCount;                 // count of the last typed write

// Wide names serve the player and the dumper, 8-bit names the capture library; both lead
// into the same implementation.
StreamFile* OpenStream(const wchar_t* path, uint32_t flags);
StreamFile* OpenStream(const char* path, uint32_t flags);
// A file name as its caller spelled it: exactly one of the two is set.
struct StreamPath {
  const wchar_t* wide;
  const char* narrow;
};
StreamFile* OpenStream(const StreamPath& path, uint32_t flags);
void CloseStream(StreamFile* stream);
int ReadStream(StreamFile* stream, void* dst, uint32_t n, uint32_t* got);
int WriteStream(StreamFile* stream, const void* src, uint32_t n, uint32_t* written);
int ReadStreamAsync(StreamFile* stream, void* dst, uint32_t n, uint32_t* got);
int WriteStreamAsync(StreamFile* stream, const void* src, uint32_t n, uint32_t* written);
void WaitStream(StreamFile* stream, uint32_t* got);
void FlushStream(StreamFile* stream);
uint64_t TellStream(StreamFile* stream);
// True once a read of a compressed stream ended on damage rather than at the clean end of the
// file: a short read alone cannot tell the two apart.
bool StreamDamaged(const StreamFile* stream);
void SetMaxCacheSize(uint64_t bytes);
