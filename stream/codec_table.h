// The compression codecs an RBQ file may name in its header, by family and level.
#pragma once
#include <cstdint>
#include <lzo/lzoconf.h>

static_assert(sizeof(lzo_uint) == 4, "codec lengths are u32");

// LZO's codec signature: input, input length, output, output length (on entry the output
// capacity), work memory; 0 means success.
typedef lzo_compress_t CodecFn;

struct CodecEntry {
  char family[2];  // as stored in the header, e.g. "1X"; a one-character family ends in ' '
  uint16_t level;
  uint32_t compressWorkBytes;
  CodecFn compress;
  uint32_t decompressWorkBytes;
  CodecFn decompress;
};

// 38 codec rows followed by one all-zero row.
constexpr int CodecTableRows = 38;
extern const CodecEntry CodecTable[CodecTableRows + 1];

// The two header bytes of a family read as one little-endian u16: "1X" is 0x5831.
constexpr uint16_t CodecFamilyKey(char first, char second) {
  return static_cast<uint16_t>(static_cast<uint8_t>(first) | (static_cast<uint8_t>(second) << 8));
}

// First row matching family and level, or null; the search stops at the all-zero row.
const CodecEntry* FindCodec(uint16_t family, uint16_t level);

// The "0 " codec in both directions: copies the input unchanged. The output length on entry
// is the capacity; an input longer than that is refused without writing.
int CopyCodec(const lzo_bytep src, lzo_uint srcLen, lzo_bytep dst, lzo_uintp dstLen, lzo_voidp work);

// LZO offers no bounded decoder for LZO1 and LZO1A; these decode the same formats and fail
// instead of reading or writing outside the buffers they are given.
int Lzo1DecompressBounded(const lzo_bytep src, lzo_uint srcLen, lzo_bytep dst, lzo_uintp dstLen, lzo_voidp work);
int Lzo1aDecompressBounded(const lzo_bytep src, lzo_uint srcLen, lzo_bytep dst, lzo_uintp dstLen, lzo_voidp work);

// Initialises LZO once per process; false when the library refuses (a broken build).
bool InitCodecs();
