// Little-endian typed readers and writers on a StreamFile.
#pragma once
#include <cstdint>
#include "stream_file.h"

// Each reader stores its byte count in LastReadCount. When fewer bytes than the width came,
// the reader returns 0 (never a partial value), so a caller that ignores LastReadCount sees 0.
uint8_t ReadU8(StreamFile* stream);
uint16_t ReadU16(StreamFile* stream);
uint32_t ReadU32(StreamFile* stream);
float ReadFloat(StreamFile* stream);  // bit for bit as stored; 0.0f when short
void ReadBytes(StreamFile* stream, void* dst, uint32_t n);  // n = 0: nothing, LastReadCount kept
// Reads n bytes and drops them, for bulk data that has nowhere to go; false when the stream
// ended first (or is missing while n > 0).
bool DiscardBytes(StreamFile* stream, uint64_t n);

// Each writer stores its byte count in LastWriteCount; failures are not reported.
void WriteU8(StreamFile* stream, uint32_t value);
void WriteU16(StreamFile* stream, uint32_t value);
void WriteU32(StreamFile* stream, uint32_t value);
void WriteBytes(StreamFile* stream, const void* src, uint32_t n);  // n = 0: nothing
