// Rectangles, points and boxes that the game may pass as null are recorded as all -1 (bytes
// 0xFF); a reader takes a recorded first member of -1 as that null pointer.
#pragma once
#include <cstdint>
#include <cstring>

constexpr uint32_t RectBytes = 16, PointBytes = 8, BoxBytes = 24;

// 24 bytes of 0xFF: long enough for each of the three.
extern const uint8_t NullStructureRecord[24];

// What the writer records for the game's pointer: the structure itself, or the null form.
inline const void* RectOrNullRecord(const void* rect) { return rect ? rect : NullStructureRecord; }
inline const void* PointOrNullRecord(const void* point) { return point ? point : NullStructureRecord; }
inline const void* BoxOrNullRecord(const void* box) { return box ? box : NullStructureRecord; }

// What the reader passes on: null for the null form (only the first member is tested).
inline bool IsNullRecord(const void* recorded) {
  if (!recorded) return true;
  int32_t first;
  std::memcpy(&first, recorded, 4);
  return first == -1;
}
inline const void* RecordedRectOrNull(const void* rect) { return IsNullRecord(rect) ? nullptr : rect; }
inline const void* RecordedPointOrNull(const void* point) { return IsNullRecord(point) ? nullptr : point; }
inline const void* RecordedBoxOrNull(const void* box) { return IsNullRecord(box) ? nullptr : box; }
