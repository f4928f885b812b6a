// Helpers that build RBQ files by hand, read files back and decode them the simple way.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "codec_table.h"
#include "stream_file.h"

using Bytes = std::vector<uint8_t>;

// A fresh, empty folder for one test; removed with its files when the object dies.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  std::string path(const std::string& name) const;  // 8-bit path of a file in the folder
  std::wstring widePath(const std::string& name) const;

 private:
  std::string folder_;
};

Bytes ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const Bytes& bytes);

// Deterministic data that compresses about as the streams do: float vertices, texel runs and
// small command-like records, mixed.
Bytes MixedData(size_t size, uint32_t seed);
Bytes RandomBytes(size_t size, uint32_t seed);

// One packed block as it will stand in a file.
struct PackedBlock {
  uint32_t streamBytes;  // bytes it decodes to
  Bytes packed;
};

// An RBQ file built by the test with one codec row, not by the writer under test.
struct HandMadeFile {
  const CodecEntry* codec = nullptr;
  uint32_t blockSize = 0;
  uint32_t maxPackedSize = 0;
  std::vector<PackedBlock> blocks;

  static HandMadeFile Compress(const CodecEntry* codec, const Bytes& data, uint32_t blockSize);
  Bytes header() const;
  Bytes fileBytes() const;  // header, then length word and packed bytes of every block
  uint32_t blockOffset(size_t i) const;  // file offset of block i's length word
};

Bytes RbqHeader(char f0, char f1, uint16_t level, uint32_t maxPacked, uint32_t blockSize);

// What a reader must deliver from the bytes of an RBQ file: decoded blocks up to the first
// one that is cut, oversized, zero-length or does not decode. Empty when the header is bad.
Bytes ExpectedStreamBytes(const Bytes& file);

// Reads a stream to its end in chunks of the given sizes (cycled); checks that once a read
// comes back short, every later read delivers nothing. Returns everything delivered.
Bytes ReadAllInChunks(StreamFile* stream, const std::vector<uint32_t>& chunks, bool* endStayedEnded);

// Parses a file written by the writer into the stream-byte counts of its blocks.
std::vector<uint32_t> BlockStreamSizes(const Bytes& file);

uint32_t LoadLe32(const uint8_t* p);
