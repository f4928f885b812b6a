/*
 * Turns the size and format of a locked region into the row bytes, rows and slices that the lock
 * records' movers step through.
 */
#include "pixel_geometry.h"

namespace {
// The first character lands in the lowest byte; the uint8_t casts prevent sign extension.
constexpr uint32_t fourCC(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) | (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8) |
         (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}

void measureRows(uint32_t width, uint32_t height, uint32_t format, uint32_t bitsPerPixel, uint32_t* rowBytes,
                 uint32_t* rows) {
  // A block covers 16 texels: at 4 bits per pixel it takes 4 * 16 / 8 = 8 bytes, so 64 x 64 texels
  // give 16 rows of 128 bytes.
  if (IsBlockCompressedFormat(format)) {
    *rowBytes = (bitsPerPixel * 16 / 8) * (width / 4);
    *rows = height / 4;
  } else {
    *rowBytes = width * bitsPerPixel / 8;
    *rows = height;
  }
}
}  // namespace

bool IsBlockCompressedFormat(uint32_t format) {
  return format == fourCC('D', 'X', 'T', '1') || format == fourCC('D', 'X', 'T', '2') ||
         format == fourCC('D', 'X', 'T', '3') || format == fourCC('D', 'X', 'T', '4') ||
         format == fourCC('D', 'X', 'T', '5');
}

void measureRegion(LockRecord& lock, uint32_t width, uint32_t height, uint32_t format, uint32_t bitsPerPixel) {
  measureRows(width, height, format, bitsPerPixel, &lock.rowBytes, &lock.rows);
}

void measureRegion(BoxLockRecord& lock, uint32_t width, uint32_t height, uint32_t depth, uint32_t format,
                   uint32_t bitsPerPixel) {
  measureRows(width, height, format, bitsPerPixel, &lock.rowBytes, &lock.rows);
  lock.slices = depth;
}
