// Formats that the texel table does not list (it measures them as 0 bits, the vendor formats
// among them) travel without texels: every lock of such an object records its calls but no
// texel. So that this never goes unnoticed, the error log says so once per format per process,
// not at every lock of a long capture.
//
// This header includes neither d3d8.h nor d3d9.h.
#pragma once
#include <cstdint>
#include "intercept_base.h"

// After a lock of `locked` that succeeded for writing (TakeRectLock or TakeBoxLock said yes):
// while `locked` records and its format measures 0 bits, the first such lock of `format` in the
// process logs "<lockName>: Format <as the dumper lists it> is outside the texel table, its
// texels are not captured". `lockName` is the class and method, "Tex9::LockRect". Callers hold
// the CaptureCallGuard, which also guards the formats already reported.
void ReportTexelsNotCaptured(const InterceptBase& locked, const char* lockName, uint32_t format,
                             uint32_t bitsPerPixel);
