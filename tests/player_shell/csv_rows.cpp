#include "csv_rows.h"

#include <cstdio>
#include <cstdlib>

std::vector<std::string> SplitLines(const std::string& bytes, bool* allCrLf) {
  std::vector<std::string> lines;
  *allCrLf = true;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    size_t end = i;
    if (end > start && bytes[end - 1] == '\r') {
      --end;
    } else {
      *allCrLf = false;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = i + 1;
  }
  // Text after the last line feed still counts as a line and leaves *allCrLf as it is; a log
  // ending in "\r\n" gets no extra empty line.
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

std::vector<std::string> SplitColumns(const std::string& line) {
  // Starts with one column, so an empty line gives one empty column.
  std::vector<std::string> columns(1);
  for (char c : line) {
    if (c == ',')
      columns.emplace_back();
    else
      columns.back() += c;
  }
  return columns;
}

std::string Fixed6(double value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%f", value);
  return text;
}

bool IsInteger(const std::string& column) {
  size_t i = column.size() > 1 && column[0] == '-' ? 1 : 0;
  if (i == column.size()) return false;
  for (; i < column.size(); ++i)
    if (column[i] < '0' || column[i] > '9') return false;
  return true;
}

bool IsFixed6(const std::string& column) {
  size_t point = column.find('.');
  if (point == std::string::npos || point == 0 || column.size() - point - 1 != 6) return false;
  return IsInteger(column.substr(0, point)) && IsInteger(column.substr(point + 1)) && column[0] != '-';
}

RecordedFigures RecordedRow(uint64_t base, uint64_t previous, uint64_t t, uint64_t frequency) {
  RecordedFigures f;
  // Unsigned, so `t` must not be less than `previous` or `base`.
  uint64_t delta = t - previous;
  f.timeMs = std::to_string(frequency ? (t - base) * 1000 / frequency : 0);
  f.msPerFrame = std::to_string(frequency ? delta * 1000 / frequency : 0);
  // Cut to 1/256 before the conversion: 70001 ticks at 3000000 give 10971 / 256, written
  // 42.855469.
  f.fps = Fixed6(delta ? static_cast<double>(frequency * 256 / delta) / 256.0 : 0.0);
  return f;
}

std::set<int> BenchmarkFrameNumbers(const std::string& log) {
  std::set<int> frames;
  bool crlf = false;
  for (const std::string& line : SplitLines(log, &crlf)) {
    if (line == "Totals") break;
    const std::vector<std::string> columns = SplitColumns(line);
    if (columns.size() >= 8 && IsInteger(columns[0])) frames.insert(std::atoi(columns[0].c_str()));
  }
  return frames;
}
