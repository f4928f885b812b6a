// The report a test game leaves for its tests: lines appended to "report.txt" in its current
// directory.
#pragma once

// One line, printf-style, without its line end.
void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
