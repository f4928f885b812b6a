// What every decoder shares: the fallback texts' file position, the interface identifier text
// and the read-then-print shape of a decoded record. A decoder ends the dump with E_FAIL (an
// unknown code, a cut payload or a record that no decoder may take).
#pragma once
#include <cstdint>
#include <windows.h>
#include "object_table.h"
#include "records/payload.h"
#include "text_output.h"

// Offset of the current record's u16 code in the decompressed command stream (low 32 bits).
uint32_t RecordFilePos(StreamFile** streams);

// "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}" of a 16-byte identifier in memory.
void PrintInterfaceId(const void* riid);

// A recorded rectangle or box: the null form is -1 in its first value.
struct RecordedRect {
  int32_t left, top, right, bottom;
};
RecordedRect RectFromRecord(const void* rect);  // 16 bytes
// The rectangle of a LockRect record: ", NULL" for the null form, else ", { l, t, r, b }".
void PrintLockRectangle(const void* rect);

// Reads payload P of the record and hands it to print. A payload cut by the end of the
// stream prints nothing more and ends the dump: zeros that were never recorded would only
// mislead, and the listing must not end as if the stream were whole.
template <class P, class PrintFn>
int32_t Decode(StreamFile** streams, uint16_t code, PrintFn print) {
  P payload;
  if (!ReadPayload(streams, code, payload)) return E_FAIL;
  print(payload);
  return 0;
}

// A record whose line is one fixed text, whatever its payload holds.
template <class P>
int32_t DecodeWhole(StreamFile** streams, uint16_t code, const wchar_t* line) {
  return Decode<P>(streams, code, [line](const P&) { PrintText(line); });
}
