// Reading "benchmark.csv" back: lines and columns, and the figures a row must show.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

// Splits at "\r\n"; true in *allCrLf when no bare "\n" occurs (the log is a text file).
std::vector<std::string> SplitLines(const std::string& bytes, bool* allCrLf);
std::vector<std::string> SplitColumns(const std::string& line);

// The %f text of a double, as the player's C run-time writes it.
std::string Fixed6(double value);

// A decimal integer column (optionally negative), nothing else.
bool IsInteger(const std::string& column);
// A "%f" column: digits, a point, six digits.
bool IsFixed6(const std::string& column);

// The recorded side of the benchmark arithmetic, computed the slow and obvious way.
struct RecordedFigures {
  std::string timeMs, msPerFrame, fps;
};
RecordedFigures RecordedRow(uint64_t base, uint64_t previous, uint64_t t, uint64_t frequency);

// The frame numbers of a benchmark log's frame rows (the first column of each); the totals row
// ends them.
std::set<int> BenchmarkFrameNumbers(const std::string& log);
