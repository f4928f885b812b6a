// The command stream of a start-up capture, split into records by the test's own knowledge of
// the codes these games write (global records, 16-18 and the top-level codes 32-44), and the
// exact bytes the tests expect of each.
#pragma once
#include <windows.h>
#include <unknwn.h>
#include <cstdint>
#include <string>
#include <vector>

extern "C" const GUID IID_IDirect3D8, IID_IDirect3D9, IID_IDirect3DDevice8, IID_IDirect3DDevice9;

struct Record {
  uint32_t id = 0;
  uint16_t code = 0;
  std::vector<uint8_t> payload;
};

// Splits a whole command stream. Payload sizes follow the interface that each id's creation
// record announced. False, with the reason, for an unknown id or code or a record cut short.
bool SplitRecords(const std::vector<uint8_t>& stream, std::vector<Record>* records, std::string* error);

// One expected record, built field by field with the stream widths.
class Expect {
 public:
  Expect(uint32_t id, uint16_t code) : id_(id), code_(code) {}
  Expect& u8(uint32_t v) { return put(&v, 1); }
  Expect& u16(uint32_t v) { return put(&v, 2); }
  Expect& u32(uint32_t v) { return put(&v, 4); }
  Expect& guid(const GUID& g) { return put(&g, 16); }
  // A payload whose bytes vary between runs (timer values): only its size is checked.
  Expect& anyBytes(uint32_t n) {
    wildcard_ = true;
    wildcardSize_ = n;
    return *this;
  }

  uint32_t id() const { return id_; }
  uint16_t code() const { return code_; }
  // Empty when `actual` is this record, else what differs.
  std::string mismatch(const Record& actual) const;

 private:
  Expect& put(const void* p, uint32_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    payload_.insert(payload_.end(), b, b + n);
    return *this;
  }
  uint32_t id_;
  uint16_t code_;
  std::vector<uint8_t> payload_;
  bool wildcard_ = false;
  uint32_t wildcardSize_ = 0;
};

// Empty when `records` are exactly `expected` in order, else a description of the first fault.
std::string CompareRecords(const std::vector<Record>& records, const std::vector<Expect>& expected);

// Records every capture starts with.
inline Expect Create8Record() { return Expect(0, 8).u32(220); }
inline Expect Create9Record() { return Expect(0, 9).u32(32); }
inline Expect Created(const GUID& iid) { return Expect(0, 1).guid(iid); }
inline Expect Destroyed(uint32_t id) { return Expect(0, 0).u32(id); }
