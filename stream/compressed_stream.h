// An RBQ file seen as one sequential byte stream: blocks are read ahead and decompressed one
// at a time, or collected, compressed and written asynchronously. Used by the stream file layer.
#pragma once
#include <cstdint>
#include "codec_table.h"
#include "stream_file.h"

struct CompressedStream {
  void* workMemory;      // codec work memory; null when the codec needs none
  uint8_t* packed[2];    // max packed size + 4 bytes each; the writer alternates between them too
  uint8_t* block;        // block size bytes: the current decoded block, or the bytes being collected
  uint32_t reading;      // 1 reading, 0 writing, for the stream's whole life
  uint32_t end;          // reading: no further data will come (sticky)
  uint64_t position;     // stream bytes delivered or accepted so far
  uint32_t offset;       // reading: bytes of the block already delivered; writing: bytes collected
  uint32_t valid;        // reading: bytes the current block decoded to
  uint32_t maxPackedSize;
  uint32_t blockSize;
  uint32_t currentBuffer;  // reading: packed buffer that holds, or is receiving, the next block;
                           // writing: packed buffer the next block is compressed into
  uint32_t pendingLength;  // reading: packed length of the block being fetched; 0 when none
  StreamFile* raw;
  const CodecEntry* codec;
  uint32_t pendingCount;   // bytes the outstanding block read or write must complete with
  uint32_t writeFailed;    // writing: a block write completed short since the last report
  uint32_t endsOnDamage;   // reading: the data ends (or will end before the next block) because
                           // of damage, not at a clean end of the file
};

// Both programs' file names lead here; the name goes on to the raw open unchanged.
CompressedStream* OpenCompressedStream(const StreamPath& path, uint32_t flags);
int ReadCompressedStream(CompressedStream* stream, void* dst, uint32_t n, uint32_t* got);
int WriteCompressedStream(CompressedStream* stream, const void* src, uint32_t n, uint32_t* written);
void FlushCompressedStream(CompressedStream* stream);
uint64_t TellCompressedStream(const CompressedStream* stream);
// True once the data ended on damage: a length word beyond the max packed size, a block cut
// short, a block that does not decode, or a failed read. The clean ends (the file ends right
// after a whole block, a zero length word, 1 to 3 stray bytes behind the last block) are not.
bool CompressedStreamDamaged(const CompressedStream* stream);
void CloseCompressedStream(CompressedStream* stream);

// Header layout and the writer's choices.
constexpr uint32_t RbqHeaderSize = 15;
constexpr uint32_t RbqSmallBlockSize = 32768;  // with STREAM_PRECACHE
constexpr uint32_t RbqLargeBlockSize = 65536;
// LZO's worst-case packed size of one block of the given family.
uint32_t MaxPackedSizeFor(char familyFirst, uint32_t blockSize);
