/*
 * Gives one set of open, read, write, wait, flush and close calls over four kinds of stream.
 * OpenStream fills in the fields of a StreamFile, and BackendOf derives the kind from them on each
 * call, so those fields are the only record of it. An overlapped stream keeps its own position and
 * has at most one request in flight, marked by pending; the calls that start another request,
 * flush or close wait for it first. Precaching reads the file through the same ReadStream and then
 * swaps the file handle for the memory copy.
 */
#include "stream_file.h"

#include <cstdlib>
#include <cstring>
#include "compressed_stream.h"

uint64_t MaxCacheSize = 67108864;
StreamProgressFn StreamProgressCallback = nullptr;
uint32_t LastReadCount = 0;
uint32_t LastWriteCount = 0;

namespace {

// Overlapped whole-file reads go in chunks of this size, with a progress call after each.
const uint32_t kChunkBytes = 4194304;

enum class Backend { None, Compressed, Overlapped, Plain, Precached };

// The order of the tests matters: an overlapped stream also has a file, so it must be recognized
// before Plain.
Backend BackendOf(const StreamFile* s) {
  if (!s) return Backend::None;
  if (s->compressed) return Backend::Compressed;
  if (s->overlapped) return Backend::Overlapped;
  if (s->file) return Backend::Plain;
  if (s->memory) return Backend::Precached;
  return Backend::None;
}

// Overlapped requests ignore the file pointer, so each must carry its own offset. Position
// 0x100400000 becomes Offset 0x00400000 and OffsetHigh 1.
void SetOverlappedOffset(StreamFile* s) {
  s->overlapped->Offset = static_cast<DWORD>(s->position);
  s->overlapped->OffsetHigh = static_cast<DWORD>(s->position >> 32);
}

void FreeStream(StreamFile* s) {
  if (s->file) CloseHandle(s->file);
  free(s->overlapped);
  free(s->memory);
  free(s);
}

HANDLE CreateStreamFile(const StreamPath& path, bool reading, DWORD attributes) {
  DWORD access = reading ? GENERIC_READ : GENERIC_WRITE;
  DWORD disposition = reading ? OPEN_EXISTING : CREATE_ALWAYS;
  if (path.wide)
    return CreateFileW(path.wide, access, FILE_SHARE_READ, nullptr, disposition, attributes, nullptr);
  if (path.narrow)
    return CreateFileA(path.narrow, access, FILE_SHARE_READ, nullptr, disposition, attributes, nullptr);
  return INVALID_HANDLE_VALUE;
}

// Reads the whole file into memory and turns the stream into a precached one.
bool Precache(StreamFile* s) {
  // The count of one read is a u32 and the process has 32-bit addresses.
  if (s->size > 0x7FFFFFFFu) return false;
  uint32_t bytes = static_cast<uint32_t>(s->size);
  // An empty file still gets one byte, because a null memory would make BackendOf report None.
  uint8_t* memory = static_cast<uint8_t*>(malloc(bytes ? bytes : 1));
  if (!memory) return false;
  // s->size must already be set, since an overlapped read is cut to it. The call returns with no
  // request in flight, so the OVERLAPPED can be freed below.
  ReadStream(s, memory, bytes, &LastReadCount);
  if (LastReadCount != bytes) {
    free(memory);
    return false;
  }
  CloseHandle(s->file);
  // With file and overlapped both null, BackendOf falls through to Precached.
  s->file = nullptr;
  free(s->overlapped);
  s->overlapped = nullptr;
  s->pending = 0;
  s->memory = memory;
  // An overlapped read has moved position to the end; reads from memory start at 0.
  s->position = 0;
  return true;
}

}  // namespace

StreamFile* OpenStream(const wchar_t* path, uint32_t flags) { return OpenStream(StreamPath{path, nullptr}, flags); }

StreamFile* OpenStream(const char* path, uint32_t flags) { return OpenStream(StreamPath{nullptr, path}, flags); }

StreamFile* OpenStream(const StreamPath& path, uint32_t flags) {
  // Zeroed memory is required: BackendOf and FreeStream take null fields as absent, and position
  // and pending start at 0.
  StreamFile* s = static_cast<StreamFile*>(calloc(1, sizeof(StreamFile)));
  if (!s) return nullptr;
  if (flags & STREAM_COMPRESSED) {
    s->compressed = OpenCompressedStream(path, flags);
    if (!s->compressed) {
      free(s);
      return nullptr;
    }
    return s;
  }

  DWORD attributes = FILE_FLAG_SEQUENTIAL_SCAN | FILE_ATTRIBUTE_NORMAL;
  if (flags & STREAM_OVERLAPPED) {
    attributes |= FILE_FLAG_OVERLAPPED;
    s->overlapped = static_cast<OVERLAPPED*>(calloc(1, sizeof(OVERLAPPED)));
    if (!s->overlapped) {
      FreeStream(s);
      return nullptr;
    }
  }
  bool reading = (flags & STREAM_READ) != 0;
  // The handle is stored in s only after the check, so FreeStream does not close
  // INVALID_HANDLE_VALUE.
  HANDLE file = CreateStreamFile(path, reading, attributes);
  if (file == INVALID_HANDLE_VALUE) {
    FreeStream(s);
    return nullptr;
  }
  s->file = file;
  if (reading) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) {
      FreeStream(s);
      return nullptr;
    }
    s->size = static_cast<uint64_t>(size.QuadPart);
    // A file of MaxCacheSize bytes or more is not an error: it stays open and is read from disk.
    // Only a failed precache fails the open.
    if ((flags & STREAM_PRECACHE) && s->size < MaxCacheSize && !Precache(s)) {
      FreeStream(s);
      return nullptr;
    }
  }
  return s;
}

void CloseStream(StreamFile* s) {
  if (!s) return;
  switch (BackendOf(s)) {
    case Backend::Compressed:
      CloseCompressedStream(s->compressed);
      s->compressed = nullptr;
      break;
    case Backend::Overlapped: {
      // Until the request ends, the system may still write to the OVERLAPPED and the caller's
      // buffer, so neither may be freed before this wait.
      uint32_t ignored = 0;
      WaitStream(s, &ignored);
      break;
    }
    default:
      break;
  }
  FreeStream(s);
}

// The return value differs by backend at the end of the data: a plain read that comes up short
// still returns 1, a precached one returns 0. *got tells how many bytes came.
int ReadStream(StreamFile* s, void* dst, uint32_t n, uint32_t* got) {
  *got = 0;
  switch (BackendOf(s)) {
    case Backend::Compressed:
      return ReadCompressedStream(s->compressed, dst, n, got);
    case Backend::Overlapped: {
      uint8_t* out = static_cast<uint8_t*>(dst);
      while (n > 0) {
        // A request for 10 MiB runs as chunks of 4, 4 and 2 MiB.
        uint32_t chunk = n < kChunkBytes ? n : kChunkBytes;
        uint32_t count = 0;
        ReadStreamAsync(s, out, chunk, &count);
        // While a request is pending, count is only the size asked for; the wait replaces it with
        // the bytes that came.
        if (s->pending) WaitStream(s, &count);
        *got += count;
        out += count;
        n -= chunk;
        if (StreamProgressCallback) StreamProgressCallback(s->position, s->size);
        if (count < chunk) return 0;
      }
      return 1;
    }
    case Backend::Plain: {
      DWORD count = 0;
      BOOL ok = ReadFile(s->file, dst, n, &count, nullptr);
      *got = count;
      return ok ? 1 : 0;
    }
    case Backend::Precached: {
      uint64_t left = s->size - s->position;
      if (left == 0) return 0;
      // Comparing in 64 bits first makes the narrowing cast exact, as left is then below n.
      uint32_t take = left >= n ? n : static_cast<uint32_t>(left);
      memcpy(dst, s->memory + s->position, take);
      s->position += take;
      *got = take;
      return take == n ? 1 : 0;
    }
    default:
      return 0;
  }
}

// dst must stay valid until WaitStream when the request is left pending. Other backends read at
// once through ReadStream.
int ReadStreamAsync(StreamFile* s, void* dst, uint32_t n, uint32_t* got) {
  if (BackendOf(s) != Backend::Overlapped) return ReadStream(s, dst, n, got);
  *got = 0;
  // The stream has a single OVERLAPPED without an event, so a second request would overwrite the
  // first one's state. The earlier byte count is dropped here; a caller who needs it must wait
  // first.
  if (s->pending) {
    uint32_t ignored = 0;
    WaitStream(s, &ignored);
  }
  uint64_t left = s->size > s->position ? s->size - s->position : 0;
  if (left == 0) return 0;
  if (n > left) n = static_cast<uint32_t>(left);
  SetOverlappedOffset(s);
  // position moves when the request is issued, not when it completes, so the next one starts
  // behind it.
  s->position += n;
  DWORD count = 0;
  if (ReadFile(s->file, dst, n, &count, s->overlapped)) {
    *got = count;
    return 1;
  }
  // *got is provisional here: the requested size, until WaitStream stores the real count.
  if (GetLastError() == ERROR_IO_PENDING) {
    *got = n;
    s->pending = 1;
    return 1;
  }
  return 0;
}

// src must stay unchanged until the wait if the write is left pending. In overlapped mode the
// outcome shows in *written, which stays 0 when the write could not be started.
int WriteStreamAsync(StreamFile* s, const void* src, uint32_t n, uint32_t* written) {
  if (BackendOf(s) != Backend::Overlapped) return WriteStream(s, src, n, written);
  *written = 0;
  if (s->pending) {
    uint32_t ignored = 0;
    WaitStream(s, &ignored);
  }
  SetOverlappedOffset(s);
  s->position += n;
  DWORD count = 0;
  if (WriteFile(s->file, src, n, &count, s->overlapped)) {
    *written = count;
  } else if (GetLastError() == ERROR_IO_PENDING) {
    *written = n;
    s->pending = 1;
  }
  return 1;
}

int WriteStream(StreamFile* s, const void* src, uint32_t n, uint32_t* written) {
  *written = 0;
  switch (BackendOf(s)) {
    case Backend::Compressed:
      return WriteCompressedStream(s->compressed, src, n, written);
    case Backend::Overlapped:
      WriteStreamAsync(s, src, n, written);
      if (s->pending) WaitStream(s, written);
      return 1;
    case Backend::Plain: {
      DWORD count = 0;
      BOOL ok = WriteFile(s->file, src, n, &count, nullptr);
      *written = count;
      return ok ? 1 : 0;
    }
    default:
      return 0;  // a memory copy is never written
  }
}

// Without a pending request *got is left untouched, so callers set it beforehand. A failed request
// yields 0.
void WaitStream(StreamFile* s, uint32_t* got) {
  if (BackendOf(s) != Backend::Overlapped || !s->pending) return;
  DWORD count = 0;
  if (GetOverlappedResult(s->file, s->overlapped, &count, TRUE))
    *got = count;
  else
    *got = 0;
  s->pending = 0;
}

void FlushStream(StreamFile* s) {
  switch (BackendOf(s)) {
    case Backend::Compressed:
      FlushCompressedStream(s->compressed);
      break;
    case Backend::Overlapped: {
      uint32_t ignored = 0;
      // A write still in flight must finish before the file buffers are flushed.
      WaitStream(s, &ignored);
      FlushFileBuffers(s->file);
      break;
    }
    case Backend::Plain:
      FlushFileBuffers(s->file);
      break;
    default:
      break;
  }
}

uint64_t TellStream(StreamFile* s) {
  switch (BackendOf(s)) {
    case Backend::Compressed:
      return TellCompressedStream(s->compressed);
    // For an overlapped stream this already counts a request that is still in flight.
    case Backend::Overlapped:
    case Backend::Precached:
      return s->position;
    case Backend::Plain: {
      LONG high = 0;
      // 0xFFFFFFFF is also a valid low half, as at position 0x1FFFFFFFF, so only the last error
      // tells it from a failure, and an old error must be cleared first.
      SetLastError(NO_ERROR);
      DWORD low = SetFilePointer(s->file, 0, &high, FILE_CURRENT);
      if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return 0;
      return (static_cast<uint64_t>(static_cast<DWORD>(high)) << 32) | low;
    }
    default:
      return 0;
  }
}

bool StreamDamaged(const StreamFile* s) { return s && s->compressed && CompressedStreamDamaged(s->compressed); }

// The limit is read when a stream is opened, so streams already open keep their mode.
void SetMaxCacheSize(uint64_t bytes) { MaxCacheSize = bytes; }
