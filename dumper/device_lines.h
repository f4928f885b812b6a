// Lines that both device decoders print alike.
#pragma once
#include "records/device_payloads.h"

// The whole Clear line after the prefix: count, rectangles, flag names and the three values.
void PrintClear(const ClearPayload& clear);
