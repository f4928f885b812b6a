/*
 * Small helpers for the decoders: the position of a record, and the text of identifiers and
 * rectangles, whose bytes are copied into locals before their fields are read.
 */
#include "decoder_support.h"

#include <cstring>
#include <windows.h>
#include "records/null_structures.h"

// Correct only while the stream stands just behind the u16 code: at position 102 the record began
// at 100. Once payload bytes are read, the result is too high.
uint32_t RecordFilePos(StreamFile** streams) {
  return static_cast<uint32_t>(TellStream(streams[COMMAND_STREAM]) - 2);
}

void PrintInterfaceId(const void* riid) {
  GUID id;
  std::memcpy(&id, riid, sizeof id);
  Print(L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1, id.Data2, id.Data3,
        id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
        id.Data4[7]);
}

RecordedRect RectFromRecord(const void* rect) {
  RecordedRect r;
  std::memcpy(&r, rect, sizeof r);
  return r;
}

void PrintLockRectangle(const void* rect) {
  if (IsNullRecord(rect)) {
    PrintText(L", NULL");
    return;
  }
  RecordedRect r = RectFromRecord(rect);
  Print(L", { %i, %i, %i, %i }", r.left, r.top, r.right, r.bottom);
}
