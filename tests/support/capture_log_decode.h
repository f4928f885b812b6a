// What each API's record decoder for CaptureLog builds on: a payload walked like the player's
// reader, every field it reads kept in the record.
#pragma once
#include <cstring>
#include "capture_log.h"
#include "records/all_payloads.h"

class Collector {
 public:
  static constexpr bool Reading = true;
  Collector(StreamFile* const* streams, Record& record) : reader_(streams), record_(record) {}

  void u8(uint32_t& v) { reader_.u8(v); keep(v); }
  void u16(uint32_t& v) { reader_.u16(v); keep(v); }
  void u32(uint32_t& v) { reader_.u32(v); keep(v); }
  void u64(uint64_t& v) { reader_.u64(v); keep(static_cast<uint32_t>(v)); }
  void f32(float& v) {
    reader_.f32(v);
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    keep(bits);
  }
  void var(uint32_t& v, FieldWidth w) { reader_.var(v, w); keep(v); }
  void bytes(const void*& p, uint32_t n) {
    reader_.bytes(p, n);
    if (p) record_.bytes.insert(record_.bytes.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
  }
  void bytesPadded(const void*& p, uint32_t, uint32_t n) { bytes(p, n); }
  void bulk(const void*& p, uint32_t n) {
    reader_.bulk(p, n);
    if (p) record_.bulk.insert(record_.bulk.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
  }
  void bulkPadded(const void*& p, uint32_t, uint32_t n) { bulk(p, n); }
  bool ok() const { return reader_.ok(); }
  void fail() { reader_.fail(); }

 private:
  void keep(uint32_t v) { record_.fields.push_back(v); }
  PayloadReader reader_;
  Record& record_;
};

// Decodes `record` as payload P; false when its code is not P's (or one of P's width variants).
template <class P>
bool Decode(StreamFile* const* streams, Record& record) {
  P payload;
  if (!SetFormFromCode(payload, record.code)) return false;
  Collector collector(streams, record);
  payload.visit(collector);
  return collector.ok();
}
