// A reader tells the clean end of an RBQ file from damage: the file ending right after a whole
// block, a zero length word and 1 to 3 stray bytes behind the last block are clean ends; a
// length word beyond the max packed size, a block cut short and a block that does not decode
// are damage. The signal comes only once the data has ended, never while good blocks remain.
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include "compressed_stream.h"
#include "rbq_test_files.h"

namespace {

const uint32_t kReadFlagSets[] = {6, 14, 22, 30};

struct DamageCase {
  const char* name;
  bool damaged;
  // Rewrites the file; gets the file and the offsets of the blocks' length words.
  std::function<void(Bytes& file, const std::vector<uint32_t>& blocks)> apply;
};

void SetLength(Bytes& file, uint32_t at, uint32_t length) { memcpy(&file[at], &length, 4); }

const DamageCase kCases[] = {
    {"whole file", false, [](Bytes&, const std::vector<uint32_t>&) {}},
    {"header only", false, [](Bytes& f, const std::vector<uint32_t>&) { f.resize(RbqHeaderSize); }},
    {"cut at a block boundary", false, [](Bytes& f, const std::vector<uint32_t>& b) { f.resize(b[2]); }},
    {"zero length word", false, [](Bytes& f, const std::vector<uint32_t>& b) { SetLength(f, b[1], 0); }},
    {"two stray bytes behind the last block", false,
     [](Bytes& f, const std::vector<uint32_t>&) { f.push_back(1); f.push_back(2); }},
    {"cut inside a length word", false, [](Bytes& f, const std::vector<uint32_t>& b) { f.resize(b[2] + 3); }},
    {"length word 0xFFFFFFF0", true,
     [](Bytes& f, const std::vector<uint32_t>& b) { SetLength(f, b[1], 0xFFFFFFF0u); }},
    {"length word one above the max packed size", true,
     [](Bytes& f, const std::vector<uint32_t>& b) { SetLength(f, b[2], LoadLe32(&f[7]) + 1); }},
    {"first length word out of range", true,
     [](Bytes& f, const std::vector<uint32_t>& b) { SetLength(f, b[0], 0x7FFFFFFFu); }},
    {"block cut short", true,
     [](Bytes& f, const std::vector<uint32_t>& b) { f.resize(b[1] + 4 + LoadLe32(&f[b[1]]) / 2); }},
    {"cut right behind a length word", true, [](Bytes& f, const std::vector<uint32_t>& b) { f.resize(b[2] + 4); }},
    {"last block one byte short", true, [](Bytes& f, const std::vector<uint32_t>&) { f.pop_back(); }},
    {"block that does not decode", true,
     [](Bytes& f, const std::vector<uint32_t>& b) {
       // LZO1X blocks end in 11 00 00; without the end marker the safe decoder fails.
       f[b[2] - 3] = 0x20;
     }},
};

class DamageSignal : public testing::TestWithParam<DamageCase> {
 protected:
  void SetUp() override {
    Bytes data = MixedData(90000, 7);
    Bytes noise = RandomBytes(30000, 8);
    data.insert(data.begin() + 40000, noise.begin(), noise.end());
    StreamFile* s = OpenStream(folder_.path("source.rbq").c_str(), 29);
    ASSERT_NE(s, nullptr);
    uint32_t written = 0;
    WriteStream(s, data.data(), 1000, &written);
    FlushStream(s);  // a short first block, as a flush between records leaves it
    WriteStream(s, data.data() + 1000, uint32_t(data.size() - 1000), &written);
    CloseStream(s);
    file_ = ReadWholeFile(folder_.path("source.rbq"));
    uint32_t at = RbqHeaderSize;
    for (size_t i = 0; i < BlockStreamSizes(file_).size(); ++i) {
      blocks_.push_back(at);
      at += 4 + LoadLe32(&file_[at]);
    }
    ASSERT_GE(blocks_.size(), 4u);
  }

  TempFolder folder_;
  Bytes file_;
  std::vector<uint32_t> blocks_;
};

TEST_P(DamageSignal, ReaderSaysWhetherTheDataEndedOnDamage) {
  const DamageCase& c = GetParam();
  Bytes damaged = file_;
  c.apply(damaged, blocks_);
  WriteWholeFile(folder_.path("damaged.rbq"), damaged);
  for (uint32_t flags : kReadFlagSets) {
    SCOPED_TRACE(flags);
    StreamFile* s = OpenStream(folder_.path("damaged.rbq").c_str(), flags);
    ASSERT_NE(s, nullptr);
    uint8_t first = 0;
    uint32_t got = 0;
    if (ReadStream(s, &first, 1, &got)) {
      EXPECT_FALSE(StreamDamaged(s)) << "damage reported while data remained";
    }
    bool ended = false;
    Bytes rest = ReadAllInChunks(s, {4000, 6, 40000}, &ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(StreamDamaged(s), c.damaged);
    // The signal stays with the stream's end.
    ReadStream(s, &first, 1, &got);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(StreamDamaged(s), c.damaged);
    CloseStream(s);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DamageSignal, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DamageCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

TEST(DamageSignalOthers, WritersPlainFilesAndNoStreamAreNeverDamaged) {
  TempFolder folder;
  StreamFile* w = OpenStream(folder.path("w.rbq").c_str(), 13);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(StreamDamaged(w));
  CloseStream(w);
  WriteWholeFile(folder.path("plain.bin"), Bytes(10, 1));
  StreamFile* plain = OpenStream(folder.path("plain.bin").c_str(), STREAM_READ);
  ASSERT_NE(plain, nullptr);
  uint8_t buffer[20];
  uint32_t got = 0;
  ReadStream(plain, buffer, sizeof buffer, &got);
  EXPECT_FALSE(StreamDamaged(plain));
  CloseStream(plain);
  EXPECT_FALSE(StreamDamaged(nullptr));
}

}  // namespace
