/*
 * Builds an expected byte stream as a list of records and compares it with recorded bytes. Each
 * record keeps its bytes beside a parallel mask telling which must match, so run-dependent values
 * are checked for presence only. A record has to be started before fields are added, since fields
 * go to the newest one; matching then walks the records back to back from the caller's offset.
 */
#include "expected_records.h"
#include <cstdio>
#include <cstring>

// The header is 6 bytes, low byte first: rec(0, 1) stores 00 00 00 00 01 00.
ExpectedRecords& ExpectedRecords::rec(uint32_t id, uint16_t code, const std::string& label) {
  char name[32];
  std::snprintf(name, sizeof(name), "[%u][%u]", id, code);
  records_.push_back(Record{label.empty() ? name : std::string(name) + " " + label, {}, {}});
  u32(id);
  return u16(code);
}

ExpectedRecords& ExpectedRecords::put(const void* p, size_t n) {
  Record& r = records_.back();
  const uint8_t* b = static_cast<const uint8_t*>(p);
  r.bytes.insert(r.bytes.end(), b, b + n);
  r.checked.insert(r.checked.end(), n, true);
  return *this;
}

ExpectedRecords& ExpectedRecords::any(size_t n) {
  Record& r = records_.back();
  r.bytes.insert(r.bytes.end(), n, 0);
  r.checked.insert(r.checked.end(), n, false);
  return *this;
}

ExpectedRecords& ExpectedRecords::append(const ExpectedRecords& more) {
  records_.insert(records_.end(), more.records_.begin(), more.records_.end());
  return *this;
}

// Adds 50 bytes in three records: 22 for the creation, then 14 for each timer record.
ExpectedRecords& ExpectedRecords::deviceCreated(const GUID& iid) {
  created(iid);
  rec(0, 2, "timer frequency").any(8);
  return rec(0, 3, "frame end").any(8);
}

ExpectedRecords& ExpectedRecords::present(uint32_t device, uint16_t frameEndCode) {
  rec(0, 4, "present begin").any(8);
  rec(device, 63, "Present");
  return rec(0, frameEndCode, frameEndCode == 3 ? "frame end" : frameEndCode == 5 ? "marker on" : "marker off").any(8);
}

std::string HexBytes(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
  std::string text;
  char two[4];
  for (size_t i = from; i < bytes.size() && i < from + count; ++i) {
    std::snprintf(two, sizeof(two), "%02X ", bytes[i]);
    text += two;
  }
  return text;
}

// On a mismatch *offset stays unchanged. Stream bytes left after the last record are not an error,
// so callers wanting an exact end compare *offset with the stream size.
std::string ExpectedRecords::match(const std::vector<uint8_t>& stream, size_t* offset) const {
  size_t at = *offset;
  for (size_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    for (size_t k = 0; k < r.bytes.size(); ++k) {
      // The length test comes first, so a short stream is never read past its end, and unchecked
      // bytes must still exist.
      if (at + k >= stream.size() || (r.checked[k] && stream[at + k] != r.bytes[k])) {
        char where[160];
        std::snprintf(where, sizeof(where), "record %zu %s at stream offset %zu, byte %zu of %zu: ", i,
                      r.label.c_str(), at, k, r.bytes.size());
        std::string expected;
        for (size_t j = 0; j < r.bytes.size() && j < 64; ++j) {
          char two[4];
          std::snprintf(two, sizeof(two), r.checked[j] ? "%02X " : "?? ", r.bytes[j]);
          expected += two;
        }
        return std::string(where) + (at + k >= stream.size() ? "stream ends" : "differs") +
               "\n  expected " + expected + "\n  recorded " + HexBytes(stream, at, 64);
      }
    }
    at += r.bytes.size();
  }
  *offset = at;
  return std::string();
}

// Scans byte by byte without parsing records, so a hit is not proven to lie on a record boundary.
size_t FindCreationRecord(const std::vector<uint8_t>& stream, const GUID& iid, size_t from) {
  uint8_t pattern[22] = {0, 0, 0, 0, 1, 0};
  std::memcpy(pattern + 6, &iid, 16);
  for (size_t at = from; at + sizeof(pattern) <= stream.size(); ++at)
    if (std::memcmp(stream.data() + at, pattern, sizeof(pattern)) == 0) return at;
  return std::string::npos;
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
