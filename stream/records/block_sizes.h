// Sizes of the blocks whose length follows from earlier fields of the same payload. Writer and
// reader compute them from the values as they stand in the stream, so both sides agree.
#pragma once
#include <cstdint>
#include "payload.h"

// A size that no record may carry: the writer drops such a block, the reader fails on it.
constexpr uint32_t BlockTooLarge = 0xFFFFFFFFu;

// count x elementBytes, computed without wrap-around.
inline uint32_t BlockBytes(uint64_t count, uint32_t elementBytes) {
  if (elementBytes && count > MaxRecordBlockBytes / elementBytes) return BlockTooLarge;
  return static_cast<uint32_t>(count * elementBytes);
}

// Primitive types as recorded (u8).
enum RecordedPrimitiveType : uint32_t {
  PrimPointList = 1, PrimLineList = 2, PrimLineStrip = 3,
  PrimTriangleList = 4, PrimTriangleStrip = 5, PrimTriangleFan = 6,
};

// Vertices that a DrawPrimitiveUP block holds: the stream format, larger than Direct3D's own
// count for strips and fans.
inline uint64_t UpBlockVertexCount(uint32_t primitiveType, uint32_t primitiveCount) {
  uint64_t n = primitiveCount;
  switch (primitiveType & 0xFF) {
    case PrimPointList: return n;
    case PrimLineList: return 2 * n;
    case PrimLineStrip: return 2 * n + 1;
    case PrimTriangleStrip:
    case PrimTriangleFan: return 3 * n + 2;
    default: return 3 * n;
  }
}

// Vertices that Direct3D reads from the game's array; the writer copies no more than these.
// An unknown type defines none, so its whole block is filler.
inline uint64_t UpDrawnVertexCount(uint32_t primitiveType, uint32_t primitiveCount) {
  uint64_t n = primitiveCount;
  switch (primitiveType & 0xFF) {
    case PrimPointList: return n;
    case PrimLineList: return 2 * n;
    case PrimLineStrip: return n + 1;
    case PrimTriangleList: return 3 * n;
    case PrimTriangleStrip:
    case PrimTriangleFan: return n + 2;
    default: return 0;
  }
}

// Bytes of a DrawPrimitiveUP block for the recorded type (u8), count (u32) and stride (u16).
inline uint32_t UpBlockBytes(uint32_t primitiveType, uint32_t primitiveCount, uint32_t stride) {
  return BlockBytes(UpBlockVertexCount(primitiveType, primitiveCount), stride & 0xFFFF);
}
inline uint32_t UpDrawnBytes(uint32_t primitiveType, uint32_t primitiveCount, uint32_t stride) {
  return BlockBytes(UpDrawnVertexCount(primitiveType, primitiveCount), stride & 0xFFFF);
}
