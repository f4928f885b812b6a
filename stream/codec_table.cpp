/*
 * Maps a family and level to a pair of functions with one shared signature, so a caller runs a
 * plain copy and a real LZO codec alike. The decoders written here read a marker byte, let a
 * common cursor carry out the run or match it stands for, and stop at the first error. That cursor
 * holds the input and output limits, and its steps check them before copying. The reported output
 * length stays 0 unless the whole input decodes. LZO must be initialised before a row's library
 * functions are used.
 */
#include "codec_table.h"

#include <cstring>
#include <lzo/lzo1.h>
#include <lzo/lzo1a.h>
#include <lzo/lzo1b.h>
#include <lzo/lzo1c.h>
#include <lzo/lzo1f.h>
#include <lzo/lzo1x.h>
#include <lzo/lzo1y.h>
#include <lzo/lzo1z.h>
#include <lzo/lzo2a.h>

// The level picks the compressor and its work memory; rows of one family share a decompressor. No
// row asks for decompression work memory, so a reader allocates none and passes null. New rows go
// before the zero row, with CodecTableRows raised to match.
const CodecEntry CodecTable[CodecTableRows + 1] = {
    {{'0', ' '}, 0, 0, CopyCodec, 0, CopyCodec},
    {{'1', ' '}, 0, LZO1_MEM_COMPRESS, lzo1_compress, 0, Lzo1DecompressBounded},
    {{'1', ' '}, 99, LZO1_99_MEM_COMPRESS, lzo1_99_compress, 0, Lzo1DecompressBounded},
    {{'1', 'A'}, 0, LZO1A_MEM_COMPRESS, lzo1a_compress, 0, Lzo1aDecompressBounded},
    {{'1', 'A'}, 99, LZO1A_99_MEM_COMPRESS, lzo1a_99_compress, 0, Lzo1aDecompressBounded},
    {{'1', 'B'}, 1, LZO1B_MEM_COMPRESS, lzo1b_1_compress, 0, lzo1b_decompress_safe},
    {{'1', 'B'}, 2, LZO1B_MEM_COMPRESS, lzo1b_2_compress, 0, lzo1b_decompress_safe},
    {{'1', 'B'}, 3, LZO1B_MEM_COMPRESS, lzo1b_3_compress, 0, lzo1b_decompress_safe},
    {{'1', 'B'}, 4, LZO1B_MEM_COMPRESS, lzo1b_4_compress, 0, lzo1b_decompress_safe},
    {{'1', 'B'}, 5, LZO1B_MEM_COMPRESS, lzo1b_5_compress, 0, lzo1b_decompress_safe},
    {{'1', 'B'}, 6, LZO1B_MEM_COMPRESS, lzo1b_6_compress, 0, lzo1b_decompress_safe},
    {{'1', 'B'}, 7, LZO1B_MEM_COMPRESS, lzo1b_7_compress, 0, lzo1b_decompress_safe},
    {{'1', 'B'}, 8, LZO1B_MEM_COMPRESS, lzo1b_8_compress, 0, lzo1b_decompress_safe},
    {{'1', 'B'}, 9, LZO1B_MEM_COMPRESS, lzo1b_9_compress, 0, lzo1b_decompress_safe},
    {{'1', 'B'}, 99, LZO1B_99_MEM_COMPRESS, lzo1b_99_compress, 0, lzo1b_decompress_safe},
    {{'1', 'B'}, 999, LZO1B_999_MEM_COMPRESS, lzo1b_999_compress, 0, lzo1b_decompress_safe},
    {{'1', 'C'}, 1, LZO1C_MEM_COMPRESS, lzo1c_1_compress, 0, lzo1c_decompress_safe},
    {{'1', 'C'}, 2, LZO1C_MEM_COMPRESS, lzo1c_2_compress, 0, lzo1c_decompress_safe},
    {{'1', 'C'}, 3, LZO1C_MEM_COMPRESS, lzo1c_3_compress, 0, lzo1c_decompress_safe},
    {{'1', 'C'}, 4, LZO1C_MEM_COMPRESS, lzo1c_4_compress, 0, lzo1c_decompress_safe},
    {{'1', 'C'}, 5, LZO1C_MEM_COMPRESS, lzo1c_5_compress, 0, lzo1c_decompress_safe},
    {{'1', 'C'}, 6, LZO1C_MEM_COMPRESS, lzo1c_6_compress, 0, lzo1c_decompress_safe},
    {{'1', 'C'}, 7, LZO1C_MEM_COMPRESS, lzo1c_7_compress, 0, lzo1c_decompress_safe},
    {{'1', 'C'}, 8, LZO1C_MEM_COMPRESS, lzo1c_8_compress, 0, lzo1c_decompress_safe},
    {{'1', 'C'}, 9, LZO1C_MEM_COMPRESS, lzo1c_9_compress, 0, lzo1c_decompress_safe},
    {{'1', 'C'}, 99, LZO1C_99_MEM_COMPRESS, lzo1c_99_compress, 0, lzo1c_decompress_safe},
    {{'1', 'C'}, 999, LZO1C_999_MEM_COMPRESS, lzo1c_999_compress, 0, lzo1c_decompress_safe},
    {{'1', 'F'}, 1, LZO1F_MEM_COMPRESS, lzo1f_1_compress, 0, lzo1f_decompress_safe},
    {{'1', 'F'}, 999, LZO1F_999_MEM_COMPRESS, lzo1f_999_compress, 0, lzo1f_decompress_safe},
    {{'1', 'X'}, 1, LZO1X_1_MEM_COMPRESS, lzo1x_1_compress, 0, lzo1x_decompress_safe},
    {{'1', 'X'}, 11, LZO1X_1_11_MEM_COMPRESS, lzo1x_1_11_compress, 0, lzo1x_decompress_safe},
    {{'1', 'X'}, 12, LZO1X_1_12_MEM_COMPRESS, lzo1x_1_12_compress, 0, lzo1x_decompress_safe},
    {{'1', 'X'}, 15, LZO1X_1_15_MEM_COMPRESS, lzo1x_1_15_compress, 0, lzo1x_decompress_safe},
    {{'1', 'X'}, 999, LZO1X_999_MEM_COMPRESS, lzo1x_999_compress, 0, lzo1x_decompress_safe},
    {{'1', 'Y'}, 1, LZO1Y_MEM_COMPRESS, lzo1y_1_compress, 0, lzo1y_decompress_safe},
    {{'1', 'Y'}, 999, LZO1Y_999_MEM_COMPRESS, lzo1y_999_compress, 0, lzo1y_decompress_safe},
    {{'1', 'Z'}, 999, LZO1Z_999_MEM_COMPRESS, lzo1z_999_compress, 0, lzo1z_decompress_safe},
    {{'2', 'A'}, 999, LZO2A_999_MEM_COMPRESS, lzo2a_999_compress, 0, lzo2a_decompress_safe},
    {{0, 0}, 0, 0, nullptr, 0, nullptr},
};

const CodecEntry* FindCodec(uint16_t family, uint16_t level) {
  for (const CodecEntry* row = CodecTable;; ++row) {
    uint16_t rowFamily = CodecFamilyKey(row->family[0], row->family[1]);
    // Tested before the match, so a damaged header with family 0 and level 0 gives null instead of
    // the end row and its null functions.
    if (rowFamily == 0) return nullptr;
    if (rowFamily == family && row->level == level) return row;
  }
}

int CopyCodec(const lzo_bytep src, lzo_uint srcLen, lzo_bytep dst, lzo_uintp dstLen, lzo_voidp) {
  if (srcLen > *dstLen) return LZO_E_OUTPUT_OVERRUN;
  // An empty input skips memcpy, whose pointers must be valid even for zero bytes.
  if (srcLen) memcpy(dst, src, srcLen);
  *dstLen = srcLen;
  return LZO_E_OK;
}

// LZO1 and LZO1A share their marker layout (5 run/offset bits, 3 match bits):
//   00000000 n     literal run of n + 32 bytes, or for n >= 248 a long run of 280 or 256 << (n - 248)
//   000rrrrr       literal run of r bytes
//   mmmooooo o     match of m + 2 bytes (m < 7), offset (o | next << 5) + 1
//   111ooooo o l   match of l + 9 bytes
// LZO1A adds, after every literal run, "R1" markers below 32: a 3-byte match plus one literal.
namespace {

constexpr lzo_uint kRunBits = 5;
constexpr lzo_uint kRunMin = 1u << kRunBits;          // 32
// 280 is the first length of the long form, so second bytes 0 to 247 cover runs of 32 to 279
// without a gap.
constexpr lzo_uint kRunFast = (kRunMin + 255) & ~7u;  // 280
constexpr lzo_uint kLongMatchMarker = 7u << kRunBits;  // 224
constexpr lzo_uint kLongMatchBase = 7;                 // length field of a long match, minus 2

// Bounds of one decode; each step checks before it touches a byte.
struct BoundedDecoder {
  // ip and op advance as bytes are consumed and produced; out stays at the start of the output,
  // where it limits how far back a match may reach and gives the final length.
  const uint8_t* ip;
  const uint8_t* ipEnd;
  uint8_t* out;
  uint8_t* op;
  uint8_t* opEnd;

  // Compares the bytes left, not ip + n, so a huge n cannot form a pointer beyond the buffer. ip
  // never passes ipEnd, which keeps the difference from going negative.
  bool haveInput(lzo_uint n) const { return static_cast<lzo_uint>(ipEnd - ip) >= n; }
  bool haveRoom(lzo_uint n) const { return static_cast<lzo_uint>(opEnd - op) >= n; }

  // Literal run of n bytes.
  int literals(lzo_uint n) {
    if (!haveInput(n)) return LZO_E_INPUT_OVERRUN;
    if (!haveRoom(n)) return LZO_E_OUTPUT_OVERRUN;
    memcpy(op, ip, n);
    op += n;
    ip += n;
    return LZO_E_OK;
  }

  // Match of n bytes starting distance bytes back; copied byte by byte because it may overlap.
  int match(lzo_uint distance, lzo_uint n) {
    if (distance > static_cast<lzo_uint>(op - out)) return LZO_E_LOOKBEHIND_OVERRUN;
    if (!haveRoom(n)) return LZO_E_OUTPUT_OVERRUN;
    // An overlapping match repeats bytes it has just written: distance 1 and n 4 write the last
    // byte four more times, which memcpy would not guarantee.
    const uint8_t* from = op - distance;
    for (lzo_uint i = 0; i < n; ++i) op[i] = from[i];
    op += n;
    return LZO_E_OK;
  }

  // Literal run that follows a zero marker.
  int longRun() {
    if (!haveInput(1)) return LZO_E_INPUT_OVERRUN;
    lzo_uint t = *ip++;
    // Second byte 247 gives 247 + 32 = 279 literals, 248 gives 280, 249 gives 256 << 1 = 512 and
    // 255 gives 32768.
    if (t >= kRunFast - kRunMin) {
      t -= kRunFast - kRunMin;
      return literals(t == 0 ? kRunFast : (256u << t));
    }
    return literals(t + kRunMin);
  }

  // Match marker t >= 32 of either format.
  int matchFromMarker(lzo_uint t) {
    if (!haveInput(1)) return LZO_E_INPUT_OVERRUN;
    // The marker's low 5 bits are the low part of the offset and the next byte the high part.
    // Marker 69 followed by 2 gives (5 | 64) + 1 = 70, with length 69 >> 5 = 2, so 4 bytes are
    // copied. Distances run from 1 to 8192, never 0.
    lzo_uint distance = ((t & (kRunMin - 1)) | (static_cast<lzo_uint>(*ip++) << kRunBits)) + 1;
    lzo_uint length;
    if (t >= kLongMatchMarker) {
      if (!haveInput(1)) return LZO_E_INPUT_OVERRUN;
      // The length byte comes after the offset byte, so the two reads cannot be swapped. Matches
      // of this form are 9 to 264 bytes long.
      length = kLongMatchBase + *ip++;
    } else {
      length = t >> kRunBits;
    }
    return match(distance, length + 2);
  }

  int finish(lzo_uintp dstLen) {
    *dstLen = static_cast<lzo_uint>(op - out);
    return LZO_E_OK;
  }
};

BoundedDecoder StartDecode(const lzo_bytep src, lzo_uint srcLen, lzo_bytep dst, lzo_uintp dstLen) {
  return BoundedDecoder{src, src + srcLen, dst, dst, dst + *dstLen};
}

}  // namespace

int Lzo1DecompressBounded(const lzo_bytep src, lzo_uint srcLen, lzo_bytep dst, lzo_uintp dstLen, lzo_voidp) {
  // Takes the capacity out of *dstLen, so it must come before the reset to 0. After an error the
  // length reads 0, though dst may already hold part of the output.
  BoundedDecoder d = StartDecode(src, srcLen, dst, dstLen);
  *dstLen = 0;
  // Input may end only between markers; an empty one succeeds with length 0.
  while (d.ip < d.ipEnd) {
    lzo_uint t = *d.ip++;
    int r;
    if (t == 0)
      r = d.longRun();
    else if (t < kRunMin)
      r = d.literals(t);
    else
      r = d.matchFromMarker(t);
    if (r != LZO_E_OK) return r;
  }
  return d.finish(dstLen);
}

int Lzo1aDecompressBounded(const lzo_bytep src, lzo_uint srcLen, lzo_bytep dst, lzo_uintp dstLen, lzo_voidp) {
  BoundedDecoder d = StartDecode(src, srcLen, dst, dstLen);
  *dstLen = 0;
  while (d.ip < d.ipEnd) {
    lzo_uint t = *d.ip++;
    int r;
    if (t >= kRunMin) {
      r = d.matchFromMarker(t);
      if (r != LZO_E_OK) return r;
      continue;
    }
    // A long run of 280 or more bytes stands alone; any other run is followed by R1 matches.
    if (t == 0) {
      if (!d.haveInput(1)) return LZO_E_INPUT_OVERRUN;
      // Only peeks at the length byte, because longRun reads it again itself; the shorter run
      // below consumes it.
      if (*d.ip >= kRunFast - kRunMin) {
        r = d.longRun();
        if (r != LZO_E_OK) return r;
        continue;
      }
      r = d.literals(static_cast<lzo_uint>(*d.ip++) + kRunMin);
    } else {
      r = d.literals(t);
    }
    if (r != LZO_E_OK) return r;
    // Here a marker below 32, even 0, means a match and not a literal run. The state lasts until a
    // marker of 32 or more, which is decoded before leaving, or until the input ends.
    while (d.ip < d.ipEnd) {
      t = *d.ip++;
      if (t >= kRunMin) {
        r = d.matchFromMarker(t);
        break;
      }
      if (!d.haveInput(1)) return LZO_E_INPUT_OVERRUN;
      // Marker 3 followed by 1 gives (3 | 32) + 1 = 36 bytes back; the literal follows these two
      // bytes in the input.
      lzo_uint distance = (t | (static_cast<lzo_uint>(*d.ip++) << kRunBits)) + 1;
      r = d.match(distance, 3);
      if (r == LZO_E_OK) r = d.literals(1);
      if (r != LZO_E_OK) break;
    }
    // Catches failures from both ways of breaking out of the inner loop.
    if (r != LZO_E_OK) return r;
  }
  return d.finish(dstLen);
}

bool InitCodecs() {
  static bool initialised = false;
  // Only success is remembered, so a failed lzo_init is tried again on the next call.
  if (!initialised) initialised = lzo_init() == LZO_E_OK;
  return initialised;
}
