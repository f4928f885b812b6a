#include "texel_format_report.h"

#include "format_text.h"

namespace {
// A game uses a handful of such formats; the set never grows past this. A format beyond it is
// logged at each lock rather than not at all.
constexpr uint32_t ReportedCapacity = 64;
uint32_t reportedFormats[ReportedCapacity];
uint32_t reportedCount = 0;

// Remembers `format`; false when it was reported before.
bool FirstReportOf(uint32_t format) {
  for (uint32_t i = 0; i < reportedCount; ++i)
    if (reportedFormats[i] == format) return false;
  if (reportedCount < ReportedCapacity) reportedFormats[reportedCount++] = format;
  return true;
}
}  // namespace

void ReportTexelsNotCaptured(const InterceptBase& locked, const char* lockName, uint32_t format,
                             uint32_t bitsPerPixel) {
  if (bitsPerPixel != 0 || !locked.recording() || !FirstReportOf(format)) return;
  LogError("%s: Format %s is outside the texel table, its texels are not captured", lockName,
           FormatAsListed(format).text);
}
