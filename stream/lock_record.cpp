#include "lock_record.h"

namespace {
// Moves the rows of one rectangle (or one slice) and leaves bits one pitch past the last row.
void writeRowRun(StreamFile* stream, uint8_t*& bits, int32_t pitch, uint32_t rowBytes, uint32_t rows) {
  for (uint32_t row = 0; row < rows; ++row) {
    if (rowBytes) WriteStream(stream, bits, rowBytes, &LastWriteCount);
    bits += pitch;
  }
}

bool readRowRun(StreamFile* stream, uint8_t*& bits, int32_t pitch, uint32_t rowBytes, uint32_t rows) {
  for (uint32_t row = 0; row < rows; ++row) {
    if (rowBytes) {
      ReadStream(stream, bits, rowBytes, &LastReadCount);
      if (LastReadCount != rowBytes) return false;  // the rest stays as the lock gave it
    }
    bits += pitch;
  }
  return true;
}

// From the end of one slice's rows to the start of the next; 32-bit arithmetic as on capture.
int32_t sliceStep(int32_t slicePitch, int32_t rowPitch, uint32_t rows) {
  return static_cast<int32_t>(static_cast<uint32_t>(slicePitch) - static_cast<uint32_t>(rowPitch) * rows);
}
}  // namespace

void LockRecord::writeRows(StreamFile* textureStream) {
  if (!bits || !textureStream) return;
  writeRowRun(textureStream, bits, pitch, rowBytes, rows);
}

bool LockRecord::readRows(StreamFile* textureStream) {
  if (!bits) return true;
  if (!textureStream) return false;
  return readRowRun(textureStream, bits, pitch, rowBytes, rows);
}

void BoxLockRecord::writeBox(StreamFile* textureStream) {
  if (!bits || !textureStream) return;
  const int32_t step = sliceStep(slicePitch, rowPitch, rows);
  for (uint32_t slice = 0; slice < slices; ++slice) {
    writeRowRun(textureStream, bits, rowPitch, rowBytes, rows);
    bits += step;
  }
}

bool BoxLockRecord::readBox(StreamFile* textureStream) {
  if (!bits) return true;
  if (!textureStream) return false;
  const int32_t step = sliceStep(slicePitch, rowPitch, rows);
  for (uint32_t slice = 0; slice < slices; ++slice) {
    if (!readRowRun(textureStream, bits, rowPitch, rowBytes, rows)) return false;
    bits += step;
  }
  return true;
}
