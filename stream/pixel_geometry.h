// Pixel-format geometry that capture and replay must compute alike: bits per pixel of every
// Direct3D 8 and 9 format, and the row bytes, rows and slices of a locked rectangle or box.
// No size travels in the texture stream; both sides derive it from these functions.
// The per-API measuring operations are in pixel_geometry8.h and pixel_geometry9.h, both over
// the templates of pixel_geometry_objects.h.
#pragma once
#include <cstdint>
#include "lock_record.h"

// Bits per pixel, 0 for a format the table does not list (it then travels as nothing).
// YUY2 and UYVY count 8 bits: stored files carry width bytes per row for them.
uint32_t FormatBitsPerPixel8(uint32_t format);
uint32_t FormatBitsPerPixel9(uint32_t format);

// DXT1 to DXT5: rows are rows of 4 x 4 blocks.
bool IsBlockCompressedFormat(uint32_t format);

// Texels from low to high; an inverted or empty range gives 0, so nothing of it travels
// (the real lock refuses such a rectangle anyway).
inline uint32_t LockExtent(int32_t low, int32_t high) {
  return high > low ? static_cast<uint32_t>(high) - static_cast<uint32_t>(low) : 0;
}

inline uint32_t BoxExtent(uint32_t low, uint32_t high) { return high > low ? high - low : 0; }

// Whether a locked region lies inside an object of the given size: the runtime may hand out a
// rectangle or box that reaches past its level, surface or volume, and neither capture nor
// replay may move texels outside it. Block-compressed formats hold whole 4 x 4 blocks, so their
// extent is rounded up to the block (a 2 x 2 DXT1 level takes the rectangle of its one block).
// An inverted region is no region; a null one is the whole object. Rect and Box are the
// platform's RECT and the APIs' boxes.
namespace texel_bounds_detail {
inline uint64_t StoredExtent(uint32_t size, uint32_t format) {
  return IsBlockCompressedFormat(format) ? (uint64_t{size} + 3) / 4 * 4 : size;
}
inline bool SpanInside(int64_t low, int64_t high, uint64_t extent) {
  return low >= 0 && low <= high && static_cast<uint64_t>(high) <= extent;
}
}  // namespace texel_bounds_detail

template <class Rect>
bool RectInside(const Rect* rect, uint32_t width, uint32_t height, uint32_t format) {
  using namespace texel_bounds_detail;
  return !rect || (SpanInside(rect->left, rect->right, StoredExtent(width, format)) &&
                   SpanInside(rect->top, rect->bottom, StoredExtent(height, format)));
}

template <class Box>
bool BoxInside(const Box* box, uint32_t width, uint32_t height, uint32_t depth, uint32_t format) {
  using namespace texel_bounds_detail;
  return !box || (SpanInside(box->Left, box->Right, StoredExtent(width, format)) &&
                  SpanInside(box->Top, box->Bottom, StoredExtent(height, format)) &&
                  SpanInside(box->Front, box->Back, depth));
}

// Row bytes and rows of a width x height region (unsigned 32-bit, truncating division: a DXT
// region narrower or lower than 4 texels gives 0).
void measureRegion(LockRecord& lock, uint32_t width, uint32_t height, uint32_t format, uint32_t bitsPerPixel);
void measureRegion(BoxLockRecord& lock, uint32_t width, uint32_t height, uint32_t depth, uint32_t format,
                   uint32_t bitsPerPixel);
