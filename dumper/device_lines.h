// Lines that both device decoders print alike.
#pragma once
#include <cstdint>
#include "records/device_payloads.h"

struct StreamFile;

// The whole Clear line after the prefix: count, rectangles, flag names and the three values.
void PrintClear(const ClearPayload& clear);

// The calls whose record and line are the same on both devices: true when code is one of them,
// with the decoding result in *result.
bool DecodeSharedDeviceCall(uint16_t code, StreamFile** streams, int32_t* result);
