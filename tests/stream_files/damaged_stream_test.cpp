// Damaged and truncated RBQ files: a clean stop at the last good block, never a byte of a
// block that did not decode, and nothing more after the end.
#include <cstring>
#include <gtest/gtest.h>
#include "compressed_stream.h"
#include "rbq_test_files.h"

namespace {

const uint32_t kReadFlagSets[] = {6, 14, 22, 30};

// A real multi-block file from the writer: 32 KiB blocks, one flushed short block, and both
// compressible and incompressible stretches.
struct WrittenFile {
  Bytes data;
  Bytes file;
  std::vector<uint32_t> blockOffsets;  // file offset of each block's length word
  std::vector<uint32_t> streamStarts;  // stream offset where each block's bytes begin
};

WrittenFile MakeWrittenFile(const TempFolder& folder) {
  WrittenFile w;
  w.data = MixedData(90000, 41);
  Bytes noise = RandomBytes(40000, 42);
  w.data.insert(w.data.begin() + 50000, noise.begin(), noise.end());
  StreamFile* s = OpenStream(folder.path("source.rbq").c_str(), 29);
  EXPECT_NE(s, nullptr);
  uint32_t written = 0;
  WriteStream(s, w.data.data(), 1000, &written);
  FlushStream(s);
  WriteStream(s, w.data.data() + 1000, uint32_t(w.data.size() - 1000), &written);
  CloseStream(s);
  w.file = ReadWholeFile(folder.path("source.rbq"));
  uint32_t at = RbqHeaderSize, streamAt = 0;
  for (uint32_t size : BlockStreamSizes(w.file)) {
    w.blockOffsets.push_back(at);
    w.streamStarts.push_back(streamAt);
    at += 4 + LoadLe32(&w.file[at]);
    streamAt += size;
  }
  EXPECT_EQ(at, w.file.size());
  EXPECT_EQ(streamAt, w.data.size());
  return w;
}

Bytes Prefix(const Bytes& data, uint32_t n) { return Bytes(data.begin(), data.begin() + n); }

// Reads a damaged file through one flag set; false when the open failed.
bool ReadDamaged(const std::string& path, uint32_t flags, const std::vector<uint32_t>& chunks, Bytes* delivered) {
  StreamFile* s = OpenStream(path.c_str(), flags);
  if (!s) return false;
  bool ended = false;
  *delivered = ReadAllInChunks(s, chunks, &ended);
  EXPECT_TRUE(ended) << "a read after the end delivered bytes";
  CloseStream(s);
  return true;
}

class DamagedStream : public ::testing::Test {
 protected:
  void SetUp() override { w_ = MakeWrittenFile(folder_); ASSERT_GE(w_.blockOffsets.size(), 5u); }

  // Every reader stops with exactly the first `streamBytes` bytes of the original.
  void ExpectStopAfter(const Bytes& damaged, uint32_t streamBytes, const char* what) {
    SCOPED_TRACE(what);
    WriteWholeFile(folder_.path("damaged.rbq"), damaged);
    EXPECT_EQ(ExpectedStreamBytes(damaged), Prefix(w_.data, streamBytes)) << "reference decoder";
    for (uint32_t flags : kReadFlagSets) {
      Bytes delivered;
      ASSERT_TRUE(ReadDamaged(folder_.path("damaged.rbq"), flags, {4000, 6, 40000}, &delivered)) << flags;
      EXPECT_EQ(delivered.size(), streamBytes) << flags;
      EXPECT_TRUE(delivered == Prefix(w_.data, streamBytes)) << flags;
    }
  }

  void ExpectOpenFails(const Bytes& damaged, const char* what) {
    WriteWholeFile(folder_.path("damaged.rbq"), damaged);
    for (uint32_t flags : kReadFlagSets)
      EXPECT_EQ(OpenStream(folder_.path("damaged.rbq").c_str(), flags), nullptr) << what << " " << flags;
  }

  uint32_t block(size_t i) const { return w_.blockOffsets[i]; }
  uint32_t start(size_t i) const { return w_.streamStarts[i]; }
  uint32_t packedLength(size_t i) const { return LoadLe32(&w_.file[block(i)]); }
  Bytes cut(size_t fileBytes) const { return Prefix(w_.file, uint32_t(fileBytes)); }
  Bytes withLength(size_t i, uint32_t length) const {
    Bytes b = w_.file;
    memcpy(&b[block(i)], &length, 4);
    return b;
  }

  TempFolder folder_;
  WrittenFile w_;
};

TEST_F(DamagedStream, TruncatedFilesStopAtTheLastWholeBlock) {
  size_t last = w_.blockOffsets.size() - 1;
  ExpectStopAfter(cut(RbqHeaderSize), 0, "header only");
  ExpectStopAfter(cut(RbqHeaderSize + 2), 0, "inside the first length word");
  ExpectStopAfter(cut(block(0) + 4 + packedLength(0) / 2), 0, "inside the first block");
  ExpectStopAfter(cut(block(2)), start(2), "at a block boundary");
  ExpectStopAfter(cut(block(2) + 2), start(1), "inside a length word: the block before it is dropped");
  ExpectStopAfter(cut(block(3) + 4), start(3), "right after a length word");
  ExpectStopAfter(cut(w_.file.size() - 1), start(last), "one byte short");
}

TEST_F(DamagedStream, ShortHeadersWrongMagicAndUnknownCodecsFailTheOpen) {
  ExpectOpenFails(Bytes(), "empty file");
  ExpectOpenFails(cut(14), "header cut by one byte");
  ExpectOpenFails(cut(3), "magic only");
  Bytes magic = w_.file;
  magic[2] = 'X';
  ExpectOpenFails(magic, "wrong magic");
  Bytes level = w_.file;
  level[5] = 2;  // "1X" level 2 names no row
  ExpectOpenFails(level, "unknown level");
  Bytes family = w_.file;
  family[4] = 'Q';
  ExpectOpenFails(family, "unknown family");
  EXPECT_EQ(OpenStream(folder_.path("missing.rbq").c_str(), 30), nullptr);
}

TEST_F(DamagedStream, LengthWordsEndTheDataWhenZeroOrTooLarge) {
  uint32_t maxPacked = LoadLe32(&w_.file[7]);
  ExpectStopAfter(withLength(2, 0), start(2), "zero length word, valid blocks behind it");
  ExpectStopAfter(withLength(0, 0), 0, "zero first length word");
  ExpectStopAfter(withLength(3, maxPacked + 1), start(3), "one more than the max packed size");
  ExpectStopAfter(withLength(3, 0xFFFFFFFF), start(3), "largest length word");
  ExpectStopAfter(withLength(1, maxPacked), start(1), "length reaching into the next block");
}

TEST_F(DamagedStream, ABlockThatDoesNotDecodeIsNeverDelivered) {
  // LZO1X blocks end in the three bytes 11 00 00; without them the decoder fails.
  Bytes endMarker = w_.file;
  size_t end2 = block(3) - 3;
  ASSERT_EQ(endMarker[end2], 0x11);
  endMarker[end2] = 0x20;
  ExpectStopAfter(endMarker, start(2), "damaged end marker");

  // A literal, then a match reaching far back before the start of the block.
  Bytes overrun = w_.file;
  const uint8_t lookBehind[] = {0x12, 'x', 0xFF, 0xFF};
  memcpy(&overrun[block(1) + 4], lookBehind, 4);
  ExpectStopAfter(overrun, start(1), "damaged block start");
}

TEST_F(DamagedStream, StrayBytesBehindTheLastBlock) {
  size_t last = w_.blockOffsets.size() - 1;
  Bytes two = w_.file;
  two.push_back(0x12);
  two.push_back(0x34);
  ExpectStopAfter(two, start(last), "two stray bytes drop the last block");
  Bytes zeroWord = w_.file;
  zeroWord.insert(zeroWord.end(), 4, 0);
  ExpectStopAfter(zeroWord, uint32_t(w_.data.size()), "a zero length word ends cleanly");
  Bytes cutBlock = w_.file;
  uint8_t stray[] = {9, 0, 0, 0, 1, 2};  // a block of 9 packed bytes with only 2 present
  cutBlock.insert(cutBlock.end(), stray, stray + 6);
  ExpectStopAfter(cutBlock, uint32_t(w_.data.size()), "a cut stray block");
}

// Hundreds of deterministic damages of one real file. A reader must deliver exactly what the
// reference decoder gets, the bytes before the damage must match the original, and once the
// data ends nothing more may come.
TEST_F(DamagedStream, MutationRunNeverDeliversUndecodedBytes) {
  uint32_t state = 0x5EED;
  auto next = [&state]() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  const std::vector<std::vector<uint32_t>> chunkPatterns = {{1}, {4, 2}, {4096}, {65536, 3}, {300000}};
  int opened = 0, cleanStops = 0;
  for (int variant = 0; variant < 400; ++variant) {
    Bytes damaged = w_.file;
    size_t firstDamage;  // file offset of the first changed byte
    bool onlyCutOrLength = false;
    switch (variant % 6) {
      case 0:  // truncate anywhere after the header
        firstDamage = RbqHeaderSize + next() % (damaged.size() - RbqHeaderSize);
        damaged.resize(firstDamage);
        onlyCutOrLength = true;
        break;
      case 1: {  // one length word replaced
        size_t b = next() % w_.blockOffsets.size();
        uint32_t length = next() % 3 == 0 ? next() : packedLength(b) + int32_t(next() % 200) - 100;
        memcpy(&damaged[block(b)], &length, 4);
        firstDamage = block(b);
        onlyCutOrLength = true;
        break;
      }
      case 2:  // a few random bytes changed
      case 3: {
        firstDamage = damaged.size();
        for (int k = 0, n = 1 + next() % 4; k < n; ++k) {
          size_t at = RbqHeaderSize + next() % (damaged.size() - RbqHeaderSize);
          uint8_t value = uint8_t(next());
          if (damaged[at] != value) firstDamage = std::min(firstDamage, at);
          damaged[at] = value;
        }
        break;
      }
      case 4: {  // a byte removed or inserted
        size_t at = RbqHeaderSize + next() % (damaged.size() - RbqHeaderSize);
        if (next() % 2)
          damaged.erase(damaged.begin() + at);
        else
          damaged.insert(damaged.begin() + at, uint8_t(next()));
        firstDamage = at;
        break;
      }
      default: {  // a stretch zeroed, or a header byte of the codec changed
        if (next() % 4 == 0) {
          firstDamage = 3 + next() % 4;
          damaged[firstDamage] ^= uint8_t(1 + next() % 255);
        } else {
          firstDamage = RbqHeaderSize + next() % (damaged.size() - RbqHeaderSize);
          size_t n = std::min<size_t>(1 + next() % 5000, damaged.size() - firstDamage);
          bool changed = false;
          for (size_t k = 0; k < n; ++k) {
            changed |= damaged[firstDamage + k] != 0;
            damaged[firstDamage + k] = 0;
          }
          if (!changed) firstDamage = damaged.size();
        }
        break;
      }
    }
    // Stream bytes of the blocks that lie wholly before the damage.
    uint32_t intact = 0;
    for (size_t b = 0; b < w_.blockOffsets.size(); ++b) {
      bool lastBlock = b + 1 == w_.blockOffsets.size();
      // A block also needs the length word behind it intact, unless the file ends there.
      uint32_t needed = block(b) + 4 + packedLength(b) + (lastBlock ? 0 : 4);
      if (firstDamage >= needed) intact = lastBlock ? uint32_t(w_.data.size()) : start(b + 1);
    }
    SCOPED_TRACE("variant " + std::to_string(variant));
    WriteWholeFile(folder_.path("mutant.rbq"), damaged);
    Bytes expected = ExpectedStreamBytes(damaged);
    Bytes delivered;
    uint32_t flags = kReadFlagSets[variant % 4];
    bool headerGood = FindCodec(uint16_t(damaged[3] | damaged[4] << 8), uint16_t(damaged[5] | damaged[6] << 8)) != nullptr;
    bool open = ReadDamaged(folder_.path("mutant.rbq"), flags, chunkPatterns[variant % chunkPatterns.size()], &delivered);
    EXPECT_EQ(open, headerGood);
    if (!open) continue;
    ++opened;
    ASSERT_EQ(delivered.size(), expected.size());
    ASSERT_TRUE(delivered == expected);
    if (firstDamage < RbqHeaderSize) continue;  // another codec reads the blocks otherwise
    ASSERT_GE(delivered.size(), intact);
    ASSERT_TRUE(std::equal(delivered.begin(), delivered.begin() + intact, w_.data.begin()));
    if (onlyCutOrLength) {
      // Without changed packed bytes every delivered block is an original one.
      ASSERT_LE(delivered.size(), w_.data.size());
      ASSERT_TRUE(std::equal(delivered.begin(), delivered.end(), w_.data.begin()));
    }
    if (delivered.size() < w_.data.size()) ++cleanStops;
  }
  EXPECT_GT(opened, 300);
  EXPECT_GT(cleanStops, 200);
}

}  // namespace
