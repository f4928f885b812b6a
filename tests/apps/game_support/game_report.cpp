#include "game_report.h"
#include <cstdarg>
#include <cstdio>

void Report(const char* format, ...) {
  FILE* report = std::fopen("report.txt", "a");
  if (!report) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(report, format, args);
  va_end(args);
  std::fputc('\n', report);
  std::fclose(report);  // every line reaches the file even if a later step crashes
}
