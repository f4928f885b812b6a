// A table row of the listing tests: records written into a real command stream, and the exact
// text that a real Drimmon process prints for them.
#pragma once
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include "dumper_harness.h"

struct ListingCase {
  const char* name;
  std::vector<RecordWriter> records;
  std::string expected;  // "\n" line ends; the dumper writes "\r\n"
  DWORD exitCode = 0;
};

inline std::ostream& operator<<(std::ostream& os, const ListingCase& c) { return os << c.name; }

// Builds a case line by line: each record with the line it prints (empty for records whose
// line another row covers).
class Listing {
 public:
  Listing& add(RecordWriter record, const std::string& lines) {
    records_.push_back(std::move(record));
    expected_ += lines;
    return *this;
  }
  Listing& text(const std::string& lines) {
    expected_ += lines;
    return *this;
  }
  // The file position that the fallback texts print for the next record: its code's offset.
  uint32_t nextCodePosition() const { return static_cast<uint32_t>(RecordBytes(records_).size() + 4); }
  ListingCase done(const char* name, DWORD exitCode = 0) const { return {name, records_, expected_, exitCode}; }

 private:
  std::vector<RecordWriter> records_;
  std::string expected_;
};

// Runs one case through a real Drimmon process in a fresh folder.
inline void ExpectListing(const ListingCase& c) {
  TempFolder folder;
  ASSERT_TRUE(WriteCommandStream(folder.path(), c.records));
  DumpResult dump = RunDrimmon(folder.path());
  ASSERT_TRUE(dump.started);
  EXPECT_EQ(Crlf(c.expected), dump.output);
  EXPECT_EQ(c.exitCode, dump.exitCode);
}

// The same, with the dumper running inside the test process.
inline void ExpectListingInProcess(const ListingCase& c) {
  TempFolder folder;
  ASSERT_TRUE(WriteCommandStream(folder.path(), c.records));
  InProcessDump dump = DumpInProcess(folder.path());
  EXPECT_EQ(Crlf(c.expected), dump.output) << c.name;
  EXPECT_EQ(static_cast<int>(c.exitCode), dump.exitCode) << c.name;
}

// A printf-style std::string, for lines with computed numbers.
std::string Format(const char* format, ...);
