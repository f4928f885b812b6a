// Payloads are described once and walked three times: by the capture library's writer, the
// player's reader and the dumper's reader. A payload struct lists its fields in visit(), in
// stream order and with their stream widths:
//
//   struct DrawPrimitivePayload {
//     static constexpr uint16_t Code = CmdDrawPrimitive8;  // first code of the method
//     static constexpr int Variants = 3;                   // 1, 2 (u8/u32) or 3 (u8/u16/u32)
//     uint32_t PrimitiveType = 0, StartVertex = 0, PrimitiveCount = 0;
//     FieldWidth width = FieldWidth::U32;                  // only when Variants > 1
//     // static constexpr FieldWidth NarrowWidth = ...;     // a two-variant method's first
//                                                          // code, when it is not u8
//     FieldWidth chooseWidth() const { return WidthFor({StartVertex, PrimitiveCount}); }
//     template <class V> void visit(V& v) {
//       v.u8(PrimitiveType); v.var(StartVertex, width); v.var(PrimitiveCount, width);
//     }
//   };
//
// Field kinds: u8/u16/u32/u64 (the value's low bytes), f32 (IEEE bits), var (width by code),
// bytes (a block copied byte for byte into the command stream) and bulk (a block in the
// buffer stream). The padded forms take `available` bytes from the caller's memory and fill
// the rest of the block with zeros, for blocks larger than what the game defined. Block
// fields are `const void*`; the reader points them into the scratch buffer (scratch_buffer.h),
// where they stay valid until the next payload is read or a handler asks the scratch buffer
// for room. `V::Reading` tells a visit whether it is filling the struct.
#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>
#include "../stream_file.h"
#include "../typed_io.h"
#include "width_variant.h"

// Largest block a record may carry; a larger size can only come from a damaged stream or a
// call that no runtime accepts. Both sides apply it: the writer writes nothing of such a
// block (the reader then stops at that record) and the reader fails without reading it.
constexpr uint32_t MaxRecordBlockBytes = 256u << 20;

template <class P, class = void>
struct PayloadVariants { static constexpr int value = 1; };
template <class P>
struct PayloadVariants<P, std::void_t<decltype(P::Variants)>> { static constexpr int value = P::Variants; };

// The width of a two-variant method's first code: u8 unless the payload names its NarrowWidth.
template <class P, class = void>
struct PayloadNarrowWidth { static constexpr FieldWidth value = FieldWidth::U8; };
template <class P>
struct PayloadNarrowWidth<P, std::void_t<decltype(P::NarrowWidth)>> { static constexpr FieldWidth value = P::NarrowWidth; };

// Sets the form of a multi-code payload from its recorded code; false when the code is not
// one of P's.
template <class P>
bool SetFormFromCode(P& payload, uint16_t code) {
  if constexpr (PayloadVariants<P>::value > 1) {
    return code >= P::Code &&
           WidthFromOffset(code - P::Code, P::Variants, PayloadNarrowWidth<P>::value, &payload.width);
  } else {
    (void)payload;
    return code == P::Code;
  }
}

// Gathers one record into a small local buffer and hands it to WriteStream in as few calls as
// possible; the bytes reach the stream in exactly the order of the fields.
class PayloadWriter {
 public:
  static constexpr bool Reading = false;

  explicit PayloadWriter(StreamFile* const* streams) : streams_(streams) {}
  ~PayloadWriter() { flush(); }

  void u8(uint32_t v) { put(&v, 1); }
  void u16(uint32_t v) { put(&v, 2); }
  void u32(uint32_t v) { put(&v, 4); }
  void u64(uint64_t v) { put(&v, 8); }
  void f32(float v) { put(&v, 4); }
  void var(uint32_t v, FieldWidth w) { put(&v, w == FieldWidth::U8 ? 1 : w == FieldWidth::U16 ? 2 : 4); }
  void bytes(const void* p, uint32_t n) { bytesPadded(p, n, n); }
  void bulk(const void* p, uint32_t n) { bulkPadded(p, n, n); }
  // A null pointer counts as no bytes available: the writer never reads through it.
  void bytesPadded(const void* p, uint32_t available, uint32_t n) {
    if (n > MaxRecordBlockBytes) return;
    uint32_t have = p ? (available < n ? available : n) : 0;
    if (n <= sizeof(buf_) - used_) {
      if (have) put(p, have);
      putZeros(n - have);
      return;
    }
    flush();
    if (have) WriteBytes(streams_[COMMAND_STREAM_INDEX], p, have);
    writeZeros(streams_[COMMAND_STREAM_INDEX], n - have);
  }
  void bulkPadded(const void* p, uint32_t available, uint32_t n) {
    StreamFile* s = streams_[BUFFER_STREAM_INDEX];
    if (!s || n > MaxRecordBlockBytes) return;
    uint32_t have = p ? (available < n ? available : n) : 0;
    if (have) WriteBytes(s, p, have);
    writeZeros(s, n - have);
  }
  void header(uint32_t objectId, uint16_t code) { u32(objectId); u16(code); }
  void flush() {
    if (used_) WriteBytes(streams_[COMMAND_STREAM_INDEX], buf_, used_);
    used_ = 0;
  }

 private:
  static constexpr int COMMAND_STREAM_INDEX = 0, BUFFER_STREAM_INDEX = 1;
  void put(const void* p, uint32_t n) {  // little-endian host: the low bytes come first
    if (n > sizeof(buf_) - used_) flush();
    std::memcpy(buf_ + used_, p, n);
    used_ += n;
  }
  void putZeros(uint32_t n) {
    std::memset(buf_ + used_, 0, n);
    used_ += n;
  }
  static void writeZeros(StreamFile* s, uint32_t n);
  StreamFile* const* streams_;
  uint8_t buf_[256];
  uint32_t used_ = 0;
};

// Reads one payload field by field; any short read marks the payload as failed and every
// later field reads as 0, so a handler checks ok() once before it acts.
class PayloadReader {
 public:
  static constexpr bool Reading = true;
  static constexpr uint32_t MaxBlockBytes = MaxRecordBlockBytes;
  static constexpr int MaxBlocks = 4;

  explicit PayloadReader(StreamFile* const* streams) : streams_(streams) {}

  void u8(uint32_t& v) { v = ok_ ? ReadU8(streams_[0]) : 0; check(1); }
  void u16(uint32_t& v) { v = ok_ ? ReadU16(streams_[0]) : 0; check(2); }
  void u32(uint32_t& v) { v = ok_ ? ReadU32(streams_[0]) : 0; check(4); }
  void u64(uint64_t& v);
  void f32(float& v) { v = ok_ ? ReadFloat(streams_[0]) : 0.0f; check(4); }
  void var(uint32_t& v, FieldWidth w) {
    if (w == FieldWidth::U8) u8(v); else if (w == FieldWidth::U16) u16(v); else u32(v);
  }
  void bytes(const void*& p, uint32_t n) { block(streams_[0], p, n); }
  void bytesPadded(const void*& p, uint32_t, uint32_t n) { bytes(p, n); }
  // Without a buffer stream (the dumper) bulk blocks are left unread and come back null.
  void bulk(const void*& p, uint32_t n) {
    if (streams_[1]) block(streams_[1], p, n); else p = nullptr;
  }
  void bulkPadded(const void*& p, uint32_t, uint32_t n) { bulk(p, n); }
  bool ok() const { return ok_; }
  void fail() { ok_ = false; }

 private:
  void check(uint32_t width) { if (ok_ && LastReadCount != width) ok_ = false; }
  // Reads a block into the scratch buffer behind the payload's earlier blocks and points p at
  // it; the fields of those earlier blocks follow the buffer when it moves as it grows.
  void block(StreamFile* s, const void*& p, uint32_t n);
  StreamFile* const* streams_;
  bool ok_ = true;
  int blocksUsed_ = 0;
  uint32_t usedBytes_ = 0;               // of the scratch buffer, by this payload's blocks
  const void** blockFields_[MaxBlocks];  // the payload's fields that point into it
  uint32_t blockOffsets_[MaxBlocks];
};

// Writes [id][code][payload]; the code is the variant that the payload's width rule picks.
template <class P>
void WriteRecord(StreamFile* const* streams, uint32_t objectId, P& payload) {
  PayloadWriter w(streams);
  uint16_t code = P::Code;
  if constexpr (PayloadVariants<P>::value > 1) {
    payload.width = payload.chooseWidth();
    code = static_cast<uint16_t>(P::Code + VariantOffset(payload.width, P::Variants));
  }
  w.header(objectId, code);
  payload.visit(w);
}

// Reads the payload of a record whose code (one of P's variant codes) has been read.
// False when the code is not one of P's or the stream ended inside the payload.
template <class P>
bool ReadPayload(StreamFile* const* streams, uint16_t code, P& payload) {
  if (!SetFormFromCode(payload, code)) return false;
  PayloadReader r(streams);
  payload.visit(r);
  return r.ok();
}

// True when `code` is one of P's codes.
template <class P>
constexpr bool IsPayloadCode(uint16_t code) {
  return code >= P::Code && code < P::Code + PayloadVariants<P>::value;
}

// A code whose record carries nothing after its header still has a payload type, so every
// side handles all codes alike.
template <uint16_t C>
struct EmptyPayload {
  static constexpr uint16_t Code = C;
  template <class V> void visit(V&) {}
};
