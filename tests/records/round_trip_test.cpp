// Every payload struct, in every width form, survives a trip through real stream files: the
// player's reader gets back what the writer was given, and the dumper's reader (no buffer
// stream) gets the same command-stream fields and stays in step.
#include <cstring>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <gtest/gtest.h>
#include "every_payload.h"
#include "record_files.h"
#include "records/all_payloads.h"

namespace {

// Gives every field a value that its stream width holds and that keeps the blocks small;
// var fields get values that need exactly the width they are visited with. It behaves as a
// reader, so a visit's reading-side adjustments (SetTransform's world matrices) apply.
class PayloadFiller {
 public:
  static constexpr bool Reading = true;
  explicit PayloadFiller(uint32_t seed) : k_(seed) {}
  // One counter drives every field, so neighbouring fields get different values and a swapped pair
  // shows up. With seed 0 the first field has k_ = 1 and gives 37 + 11 = 48.
  void u8(uint32_t& v) { v = (37 * ++k_ + 11) & 0xFF; }
  // 300 to 499, more than one byte can hold, so a field cut to a byte reads back differently.
  void u16(uint32_t& v) { v = 300 + ++k_ % 200; }
  // 1000 to 2497. The ceiling matters because a field may be the count that sizes a block.
  void u32(uint32_t& v) { v = 1000 + 3 * (++k_ % 500); }
  void u64(uint64_t& v) { v = 0x0102030405060708ull * ++k_; }
  void f32(float& v) { v = 0.5f + ++k_; }
  void var(uint32_t& v, FieldWidth w) {
    ++k_;
    // The ranges are 0 to 255, 256 to 1255 and 70000 to 70999: each wider range begins above the
    // largest value of the width below it, so a value cannot fit a narrower form.
    v = w == FieldWidth::U8 ? (k_ * 7) & 0xFF : w == FieldWidth::U16 ? 256 + k_ % 1000 : 70000 + k_ % 1000;
  }
  void bytes(const void*& p, uint32_t n) { bytesPadded(p, n, n); }
  void bulk(const void*& p, uint32_t n) { bytesPadded(p, n, n); }
  void bulkPadded(const void*& p, uint32_t available, uint32_t n) { bytesPadded(p, available, n); }
  // The part beyond `available` is what the writer fills with zeros, so the filler does too.
  void bytesPadded(const void*& p, uint32_t available, uint32_t n) {
    if (n == 0) { p = nullptr; return; }
    // A count multiplied by an element size can grow far beyond what a test should allocate. Past
    // 16 MiB the field becomes null and the test fails, and AddSamples adds the payload's name to
    // the failure.
    if (n > (16u << 20)) {
      ADD_FAILURE() << "the filler made a block of " << n << " bytes";
      p = nullptr;
      return;
    }
    Bytes block = Pattern(n, ++k_);
    if (available < n) std::memset(block.data() + available, 0, n - available);
    // The payload keeps only the pointer. A deque leaves its elements in place on push_back, so
    // blocks given to earlier fields stay valid while the filler lives.
    blocks_.push_back(block);
    p = blocks_.back().data();
  }

 private:
  uint32_t k_;
  std::deque<Bytes> blocks_;
};

// The bytes that each field stands for in the streams, in order. For a written payload a
// padded block is what the writer puts there; for a read one it is the whole block.
class FieldCollector {
 public:
  // Not a reader, so a visit leaves out its reading-side adjustments and the fields are collected
  // as they stand.
  static constexpr bool Reading = false;
  // written tells which side of the trip the payload is from; withBulk false drops the bulk
  // fields, which a reader without the buffer stream has no source for.
  FieldCollector(bool written, bool withBulk) : written_(written), withBulk_(withBulk) {}
  void u8(uint32_t v) { put("u8", &v, 1); }
  void u16(uint32_t v) { put("u16", &v, 2); }
  void u32(uint32_t v) { put("u32", &v, 4); }
  void u64(uint64_t v) { put("u64", &v, 8); }
  void f32(float v) { put("f32", &v, 4); }
  void var(uint32_t v, FieldWidth w) { put("var", &v, w == FieldWidth::U8 ? 1 : w == FieldWidth::U16 ? 2 : 4); }
  void bytes(const void* p, uint32_t n) { block("bytes", p, n, n); }
  void bytesPadded(const void* p, uint32_t available, uint32_t n) { block("bytes", p, written_ ? available : n, n); }
  void bulk(const void* p, uint32_t n) { if (withBulk_) block("bulk", p, n, n); }
  void bulkPadded(const void* p, uint32_t available, uint32_t n) {
    if (withBulk_) block("bulk", p, written_ ? available : n, n);
  }
  const std::vector<std::pair<std::string, Bytes>>& fields() const { return fields_; }

 private:
  // Takes the first n bytes in memory, which on a little-endian machine are the low ones: 0x0105
  // at two bytes becomes 05 01.
  void put(const char* kind, const void* p, uint32_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    fields_.push_back({kind, Bytes(b, b + n)});
  }
  // The result is n bytes long whatever the source: with available 6 and n 8 the last two stay
  // zero, and a null pointer gives n zeros.
  void block(const char* kind, const void* p, uint32_t available, uint32_t n) {
    Bytes content(n, 0);
    if (p) std::memcpy(content.data(), p, available < n ? available : n);
    fields_.push_back({kind, content});
  }
  bool written_, withBulk_;
  std::vector<std::pair<std::string, Bytes>> fields_;
};

// The visit runs on a copy, so the caller's payload keeps its values. Blocks are still reached
// through the copied pointers and must be alive here.
template <class P>
std::vector<std::pair<std::string, Bytes>> Fields(P payload, bool written, bool withBulk) {
  FieldCollector c(written, withBulk);
  payload.visit(c);
  return c.fields();
}

// A two-form payload has no 16-bit form. A one-form payload gets a single U32 entry that only
// serves to make one sample, since SetWidth ignores it.
template <class P>
std::vector<FieldWidth> FormsOf() {
  constexpr int n = PayloadVariants<P>::value;
  if (n == 3) return {FieldWidth::U8, FieldWidth::U16, FieldWidth::U32};
  if (n == 2) return {FieldWidth::U8, FieldWidth::U32};
  return {FieldWidth::U32};
}

// The test is made at compile time so that a payload with one form needs no width member.
template <class P>
void SetWidth(P& p, FieldWidth w) {
  if constexpr (PayloadVariants<P>::value > 1) p.width = w;
}

template <class P>
FieldWidth WidthOf(const P& p) {
  if constexpr (PayloadVariants<P>::value > 1) return p.width;
  return FieldWidth::U32;
}

// One filled payload per form, written in order; the same sequence is read back and compared.
struct Sample {
  // Names the payload type and form in failure messages.
  std::string name;
  std::function<void(StreamFile* const*, uint32_t)> write;
  // Expects the record's id and code to have been read already, so the command stream stands at
  // the first field.
  std::function<void(StreamFile* const*, uint16_t, bool)> readAndCompare;
};

// Adds one sample per form. The seed grows by 7 with each sample, so the fourth one starts from 21
// and the same type in another form gets other values.
template <class P>
void AddSamples(std::vector<Sample>& samples, const char* name) {
  for (FieldWidth form : FormsOf<P>()) {
    auto filler = std::make_shared<PayloadFiller>(static_cast<uint32_t>(samples.size() * 7));
    auto payload = std::make_shared<P>();
    // The width has to be set before the visit, because the filler picks a var field's range from
    // the width it is visited with.
    SetWidth(*payload, form);
    payload->visit(*filler);
    if (::testing::Test::HasFailure()) ADD_FAILURE() << "while filling " << name;
    std::string label = std::string(name) + " form " + std::to_string(static_cast<int>(form));
    Sample s;
    s.name = label;
    // Both functions hold the filler as well as the payload, because the payload's block pointers
    // lead into the filler's memory.
    s.write = [payload, filler](StreamFile* const* streams, uint32_t id) {
      // Writing gets a copy, so the stored payload stays as filled for both later comparisons.
      P copy = *payload;
      WriteRecord(streams, id, copy);
    };
    s.readAndCompare = [payload, filler, label](StreamFile* const* streams, uint16_t code, bool withBulk) {
      P expected = *payload;
      FieldWidth chosen = FieldWidth::U32;
      // The expected form comes from the payload's own choice for its values, which decides the
      // code and the var widths below.
      if constexpr (PayloadVariants<P>::value > 1) chosen = expected.chooseWidth();
      P got;
      // A fatal failure leaves only this lambda; ReadBackEverySample checks for it and stops
      // there.
      ASSERT_TRUE(ReadPayload(streams, code, got)) << label << " code " << code;
      if constexpr (PayloadVariants<P>::value > 1) {
        EXPECT_EQ(code, P::Code + VariantOffset(chosen, P::Variants)) << label;
        EXPECT_EQ(WidthOf(got), chosen) << label;
        // Both sides must be cut to the same width, or equal var values would compare as byte
        // strings of different lengths.
        SetWidth(expected, chosen);
      } else {
        EXPECT_EQ(code, P::Code) << label;
      }
      // The read side is compared with its whole padded blocks and the written side with zeros
      // beyond its available bytes, so the padding must read back as zeros.
      EXPECT_EQ(Fields(got, false, withBulk), Fields(expected, true, withBulk)) << label;
    };
    samples.push_back(s);
  }
}

// The list macro expands once per payload type, and its order fixes the order of the samples and
// so their ids.
std::vector<Sample> EverySample() {
  std::vector<Sample> samples;
#define RBQ_ADD_SAMPLES(T) AddSamples<T>(samples, #T);
  RBQ_EVERY_PAYLOAD(RBQ_ADD_SAMPLES)
#undef RBQ_ADD_SAMPLES
  return samples;
}

// Walks the command stream record by record: a 4-byte id, a 2-byte code, then the fields. Ids are
// the sample's index plus one, so a wrong id points to the record where the reader lost step.
void ReadBackEverySample(RecordFiles& files, const std::vector<Sample>& samples, bool withBulk) {
  StreamFile* const* streams = files.openForReading(withBulk);
  ASSERT_NE(streams, nullptr);
  for (size_t i = 0; i < samples.size(); ++i) {
    uint32_t id = ReadU32(streams[0]);
    ASSERT_EQ(LastReadCount, 4u) << samples[i].name;
    EXPECT_EQ(id, i + 1) << samples[i].name;
    uint16_t code = ReadU16(streams[0]);
    ASSERT_EQ(LastReadCount, 2u) << samples[i].name;
    samples[i].readAndCompare(streams, code, withBulk);
    // After a failed read the stream position is unknown, and every later record would fail for
    // the same cause.
    if (::testing::Test::HasFatalFailure()) return;
  }
  // One more read must return nothing; bytes left here mean that a reader took fewer than the
  // writer put in.
  ReadU32(streams[0]);
  EXPECT_EQ(LastReadCount, 0u) << "the command stream holds more than the records";
  if (withBulk) {
    uint8_t extra;
    ReadBytes(streams[1], &extra, 1);
    EXPECT_EQ(LastReadCount, 0u) << "the buffer stream holds more than the records' bulk data";
  }
  files.close();
}

TEST(RecordRoundTrip, EveryPayloadInEveryFormReadsBackAsWritten) {
  std::vector<Sample> samples = EverySample();
  RecordFiles files;
  StreamFile* const* streams = files.openForWriting();
  ASSERT_NE(streams, nullptr);
  for (size_t i = 0; i < samples.size(); ++i) samples[i].write(streams, static_cast<uint32_t>(i + 1));
  // The streams are closed before the same files are opened for reading, first with the buffer
  // stream and then without it.
  files.close();
  ReadBackEverySample(files, samples, true);
  if (HasFatalFailure()) return;
  ReadBackEverySample(files, samples, false);
}

// Codes that the capture library writes; each needs a payload type so that every side can
// handle it.
const uint16_t kWrittenCodes[] = {
    0, 1, 2, 3, 4, 5, 6, 8, 9,
    16, 17, 18, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59,
    60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 72, 73, 74, 75, 76, 80, 81, 82, 83, 84, 85, 86, 87, 88, 96, 97, 98,
    99, 100, 101, 102, 103, 104, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127,
    128, 129, 130, 131, 132, 133, 136, 137, 138, 139, 140, 141, 142, 144, 145, 146, 147, 148, 149, 150, 151, 152,
    153, 154, 155, 160, 161, 162, 163, 164, 165, 166, 167, 169, 170, 171, 172, 173, 176, 177, 178, 179, 180, 181,
    182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 208, 209, 210, 211, 212, 213,
    214, 215, 216, 217, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239, 256, 257,
    258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 272, 273, 274, 275, 276, 277, 278, 279, 280, 281,
    282, 288, 289, 296, 297,
};

// A type's forms take consecutive codes from P::Code on: a code of 16 with three variants covers
// 16, 17 and 18.
template <class P>
void AddCodes(std::set<uint16_t>& codes) {
  for (int i = 0; i < PayloadVariants<P>::value; ++i) codes.insert(static_cast<uint16_t>(P::Code + i));
}

TEST(RecordRoundTrip, EveryWrittenCodeHasAPayloadType) {
  std::set<uint16_t> covered;
#define RBQ_ADD_CODES(T) AddCodes<T>(covered);
  RBQ_EVERY_PAYLOAD(RBQ_ADD_CODES)
#undef RBQ_ADD_CODES
  for (uint16_t code : kWrittenCodes) EXPECT_TRUE(covered.count(code)) << "no payload type for code " << code;
  // The reverse check catches a type with a wrong base code or too many variants, whose extra
  // codes are not in the list.
  for (uint16_t code : covered)
    EXPECT_TRUE(std::find(std::begin(kWrittenCodes), std::end(kWrittenCodes), code) != std::end(kWrittenCodes))
        << "a payload type claims code " << code << ", which is never written";
}

}  // namespace
