#include "compressed_stream.h"

#include <cstdlib>
#include <cstring>

namespace {

const char kMagic[3] = {'R', 'B', 'Q'};
// Every writer of the system compresses with LZO1X-1.
const uint16_t kWriterFamily = CodecFamilyKey('1', 'X');
const uint16_t kWriterLevel = 1;

uint32_t LoadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void StoreU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

// Typed reads and writes move 1, 2 or 4 bytes at a time; fixed-size copies compile to plain
// moves instead of a call into the C library.
inline void CopyBytes(uint8_t* dst, const uint8_t* src, uint32_t n) {
  switch (n) {
    case 4: memcpy(dst, src, 4); return;
    case 2: memcpy(dst, src, 2); return;
    case 1: *dst = *src; return;
    case 0: return;
    default: memcpy(dst, src, n);
  }
}

// Buffer sizes come from the header of a file that may be damaged: refuse what a 32-bit
// process cannot address rather than let a size wrap.
void* AllocateBytes(uint64_t bytes) {
  if (bytes == 0 || bytes > 0x7FFFFFFFu) return nullptr;
  return malloc(static_cast<size_t>(bytes));
}

void FreeBuffers(CompressedStream* s) {
  free(s->workMemory);
  free(s->packed[0]);
  free(s->packed[1]);
  free(s->block);
  free(s);
}

// Fails the open: closes the raw file and frees whatever was allocated.
CompressedStream* AbandonOpen(CompressedStream* s) {
  if (s->raw) CloseStream(s->raw);
  FreeBuffers(s);
  return nullptr;
}

// Issues the read of one block of `length` packed bytes together with the length word of the
// block after it, into packed buffer i. Decides too whether the data, should it end before this
// block, ends on damage or cleanly.
void StartBlockRead(uint32_t i, CompressedStream* s, uint32_t length) {
  s->pendingLength = 0;
  s->pendingCount = 0;
  s->endsOnDamage = 0;
  if (length == 0) return;  // a zero length word ends the data cleanly
  if (length > s->maxPackedSize) {
    s->endsOnDamage = 1;  // no writer makes such a block: the length word is damaged
    return;
  }
  uint32_t count = 0;
  ReadStreamAsync(s->raw, s->packed[i], length + 4, &count);
  if (count == length + 4) {
    s->pendingLength = length;
    s->pendingCount = count;
  } else if (count == length) {
    // The file ends right behind this block: no block follows it.
    StoreU32(s->packed[i] + length, 0);
    s->pendingLength = length;
    s->pendingCount = count;
  } else if (count < length) {
    // The file ends inside the block, or the read failed: the block is lost.
    s->endsOnDamage = 1;
  }
  // 1 to 3 bytes behind the block: the format drops the block and the data ends before it.
}

// Decodes the block whose read is outstanding; 1 when a block was decoded, 0 at the end.
int LoadNextBlock(CompressedStream* s) {
  if (!s->reading) return 0;
  if (s->pendingLength == 0) {
    s->end = 1;
    return 0;
  }
  uint32_t completed = s->pendingCount;
  WaitStream(s->raw, &completed);
  uint32_t length = s->pendingLength;
  uint32_t c = s->currentBuffer;
  if (completed != s->pendingCount) {
    // The read came back short or failed: the buffer does not hold this block.
    s->pendingLength = 0;
    s->endsOnDamage = 1;
    s->end = 1;
    return 0;
  }
  uint32_t nextLength = LoadU32(s->packed[c] + length);
  StartBlockRead(c ^ 1, s, nextLength);  // fetched while this block is decoded

  lzo_uint decoded = s->blockSize;
  int result = s->codec->decompress(s->packed[c], length, s->block, &decoded, s->workMemory);
  if (result != LZO_E_OK || decoded > s->blockSize) {
    s->valid = 0;
    s->offset = 0;
    s->endsOnDamage = 1;
    s->end = 1;
    return 0;
  }
  s->valid = static_cast<uint32_t>(decoded);
  s->offset = 0;
  s->currentBuffer = c ^ 1;
  return 1;
}

// Compresses the collected bytes and issues their write; 1 when the write reported all its
// bytes (or nothing was collected), 0 otherwise.
int WriteCompressedBlock(CompressedStream* s) {
  if (s->reading) return 0;
  if (s->offset == 0) return 1;
  // Two packed buffers alternate, so this block is compressed while the previous one may
  // still be on its way to the file.
  uint8_t* packed = s->packed[s->currentBuffer];
  lzo_uint packedLength = s->maxPackedSize;
  int result = s->codec->compress(s->block, s->offset, packed + 4, &packedLength, s->workMemory);
  s->offset = 0;
  if (result != LZO_E_OK || packedLength == 0 || packedLength > s->maxPackedSize) return 0;
  StoreU32(packed, static_cast<uint32_t>(packedLength));

  uint32_t previous = s->pendingCount;
  WaitStream(s->raw, &previous);
  if (previous != s->pendingCount) s->writeFailed = 1;

  uint32_t total = static_cast<uint32_t>(packedLength) + 4;
  uint32_t written = 0;
  WriteStreamAsync(s->raw, packed, total, &written);
  s->pendingCount = total;
  s->currentBuffer ^= 1;
  int ok = written == total && !s->writeFailed;
  s->writeFailed = 0;
  return ok;
}

CompressedStream* OpenReading(CompressedStream* s, const StreamPath& path, uint32_t flags) {
  s->raw = OpenStream(path, flags & ~static_cast<uint32_t>(STREAM_COMPRESSED));
  if (!s->raw) return AbandonOpen(s);

  uint8_t header[RbqHeaderSize];
  uint32_t got = 0;
  ReadStream(s->raw, header, RbqHeaderSize, &got);
  if (got != RbqHeaderSize || memcmp(header, kMagic, 3) != 0) return AbandonOpen(s);
  uint16_t family = static_cast<uint16_t>(header[3] | (header[4] << 8));
  uint16_t level = static_cast<uint16_t>(header[5] | (header[6] << 8));
  s->codec = FindCodec(family, level);
  if (!s->codec) return AbandonOpen(s);
  s->maxPackedSize = LoadU32(header + 7);
  s->blockSize = LoadU32(header + 11);

  if (s->codec->decompressWorkBytes) {
    s->workMemory = AllocateBytes(s->codec->decompressWorkBytes);
    if (!s->workMemory) return AbandonOpen(s);
  }
  // A block buffer of at least one byte keeps a zero block size from failing the open; such
  // a file simply has no block that fits.
  s->block = static_cast<uint8_t*>(AllocateBytes(s->blockSize ? s->blockSize : 1));
  s->packed[0] = static_cast<uint8_t*>(AllocateBytes(uint64_t(s->maxPackedSize) + 4));
  s->packed[1] = static_cast<uint8_t*>(AllocateBytes(uint64_t(s->maxPackedSize) + 4));
  if (!s->block || !s->packed[0] || !s->packed[1]) return AbandonOpen(s);
  s->reading = 1;

  uint8_t first[4];
  got = 0;
  uint64_t at = TellStream(s->raw);
  uint64_t left = s->raw->size > at ? s->raw->size - at : 0;
  ReadStream(s->raw, first, 4, &got);
  if (got == 4) {
    StartBlockRead(0, s, LoadU32(first));
  } else {
    s->end = 1;  // only a header, perhaps with 1 to 3 stray bytes
    s->endsOnDamage = got < left;  // the file had the bytes but the read failed
  }
  return s;
}

CompressedStream* OpenWriting(CompressedStream* s, const StreamPath& path, uint32_t flags) {
  s->codec = FindCodec(kWriterFamily, kWriterLevel);
  s->blockSize = (flags & STREAM_PRECACHE) ? RbqSmallBlockSize : RbqLargeBlockSize;
  s->maxPackedSize = MaxPackedSizeFor(s->codec->family[0], s->blockSize);
  s->raw = OpenStream(path, flags & ~static_cast<uint32_t>(STREAM_COMPRESSED));
  if (!s->raw) return AbandonOpen(s);

  uint8_t header[RbqHeaderSize];
  memcpy(header, kMagic, 3);
  header[3] = static_cast<uint8_t>(s->codec->family[0]);
  header[4] = static_cast<uint8_t>(s->codec->family[1]);
  header[5] = static_cast<uint8_t>(s->codec->level);
  header[6] = static_cast<uint8_t>(s->codec->level >> 8);
  StoreU32(header + 7, s->maxPackedSize);
  StoreU32(header + 11, s->blockSize);
  uint32_t written = 0;
  WriteStream(s->raw, header, RbqHeaderSize, &written);
  // A file without its header could never be read: fail now so the caller knows.
  if (written != RbqHeaderSize) return AbandonOpen(s);

  s->workMemory = AllocateBytes(s->codec->compressWorkBytes);
  s->block = static_cast<uint8_t*>(AllocateBytes(s->blockSize));
  s->packed[0] = static_cast<uint8_t*>(AllocateBytes(uint64_t(s->maxPackedSize) + 4));
  s->packed[1] = static_cast<uint8_t*>(AllocateBytes(uint64_t(s->maxPackedSize) + 4));
  if (!s->workMemory || !s->block || !s->packed[0] || !s->packed[1]) return AbandonOpen(s);
  s->reading = 0;
  return s;
}

}  // namespace

uint32_t MaxPackedSizeFor(char familyFirst, uint32_t blockSize) {
  if (familyFirst == '1') return blockSize + blockSize / 16 + 64 + 3;
  return blockSize + blockSize / 8 + 128 + 3;
}

CompressedStream* OpenCompressedStream(const StreamPath& path, uint32_t flags) {
  if (!InitCodecs()) return nullptr;
  CompressedStream* s = static_cast<CompressedStream*>(calloc(1, sizeof(CompressedStream)));
  if (!s) return nullptr;
  if (flags & STREAM_READ) return OpenReading(s, path, flags);
  return OpenWriting(s, path, flags);
}

int ReadCompressedStream(CompressedStream* s, void* dst, uint32_t n, uint32_t* got) {
  *got = 0;
  if (!s->reading || s->end) return 0;
  uint8_t* out = static_cast<uint8_t*>(dst);
  uint32_t delivered = 0;
  while (s->valid - s->offset < n) {
    uint32_t left = s->valid - s->offset;
    if (left) {
      memcpy(out, s->block + s->offset, left);
      out += left;
      n -= left;
      delivered += left;
      s->position += left;
      s->offset += left;
    }
    if (!LoadNextBlock(s)) {
      *got = delivered;
      return 0;
    }
  }
  CopyBytes(out, s->block + s->offset, n);
  s->offset += n;
  s->position += n;
  *got = delivered + n;
  return 1;
}

int WriteCompressedStream(CompressedStream* s, const void* src, uint32_t n, uint32_t* written) {
  *written = 0;
  if (s->reading) return 0;
  const uint8_t* in = static_cast<const uint8_t*>(src);
  uint32_t accepted = 0;
  int ok = 1;
  while (s->blockSize - s->offset <= n) {
    uint32_t room = s->blockSize - s->offset;
    memcpy(s->block + s->offset, in, room);
    in += room;
    n -= room;
    accepted += room;
    s->position += room;
    s->offset += room;
    if (!WriteCompressedBlock(s)) {
      ok = 0;
      break;
    }
  }
  if (ok) {
    CopyBytes(s->block + s->offset, in, n);
    s->offset += n;
    s->position += n;
    accepted += n;
  }
  *written = accepted;
  return ok;
}

void FlushCompressedStream(CompressedStream* s) {
  if (s->reading) return;
  WriteCompressedBlock(s);
  FlushStream(s->raw);
  s->pendingCount = 0;
}

uint64_t TellCompressedStream(const CompressedStream* s) { return s->position; }

bool CompressedStreamDamaged(const CompressedStream* s) { return s->reading && s->end && s->endsOnDamage; }

void CloseCompressedStream(CompressedStream* s) {
  FlushCompressedStream(s);
  CloseStream(s->raw);  // waits for outstanding I/O, also a read-ahead nobody will use
  s->raw = nullptr;
  FreeBuffers(s);
}
