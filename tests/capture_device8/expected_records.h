// Records a test expects in a command stream, built field by field with the stream widths,
// and their comparison with what the capture wrote.
#pragma once
#include <windows.h>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class ExpectedRecords {
 public:
  // Starts the next record; `label` names it in failure messages.
  ExpectedRecords& rec(uint32_t id, uint16_t code, const std::string& label = std::string());
  ExpectedRecords& u8(uint32_t v) { return put(&v, 1); }
  ExpectedRecords& u16(uint32_t v) { return put(&v, 2); }
  ExpectedRecords& u32(uint32_t v) { return put(&v, 4); }
  ExpectedRecords& f32(float v) { return put(&v, 4); }
  ExpectedRecords& guid(const GUID& g) { return put(&g, 16); }
  ExpectedRecords& bytes(const std::vector<uint8_t>& b) { return put(b.data(), b.size()); }
  ExpectedRecords& bytes(const void* p, size_t n) { return put(p, n); }
  ExpectedRecords& zeros(size_t n) { return bytes(std::vector<uint8_t>(n, 0)); }
  // Bytes that vary between runs (timer values): only their count is checked.
  ExpectedRecords& any(size_t n);
  ExpectedRecords& append(const ExpectedRecords& more);

  // Global records.
  ExpectedRecords& created(const GUID& iid) { return rec(0, 1, "create object").guid(iid); }
  ExpectedRecords& destroyed(uint32_t id) { return rec(0, 0, "destroy object").u32(id); }
  // A device's construction: creation record, timer frequency, frame end.
  ExpectedRecords& deviceCreated(const GUID& iid);
  // One Present of `device` that ends with `frameEndCode` (3, or 5 / 6 for the marker).
  ExpectedRecords& present(uint32_t device, uint16_t frameEndCode = 3);

  size_t count() const { return records_.size(); }
  // Compares the records of `stream` from *offset on; on success *offset moves past them.
  // Empty on success, else the first difference with the bytes around it.
  std::string match(const std::vector<uint8_t>& stream, size_t* offset) const;

 private:
  struct Record {
    std::string label;
    std::vector<uint8_t> bytes;
    std::vector<bool> checked;
  };
  ExpectedRecords& put(const void* p, size_t n);
  std::vector<Record> records_;
};

// Where a [0][1][iid] record starts in the stream, or npos.
size_t FindCreationRecord(const std::vector<uint8_t>& stream, const GUID& iid, size_t from = 0);
std::string HexBytes(const std::vector<uint8_t>& bytes, size_t from, size_t count);
// The parts one after another.
std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts);
