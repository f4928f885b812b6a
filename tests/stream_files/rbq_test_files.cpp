/*
 * Builds RBQ files block by block and decodes them again without going through a stream, which
 * gives the tests a reference for both the reader and the writer. A file is a 15 byte header
 * followed by blocks, each a little endian length word and that many packed bytes. Generated data
 * depends only on size and seed, so failures repeat. The decoding helpers use the same codec table
 * as the streams, so they check framing and block handling independently but not the codecs
 * themselves. Files live in a temporary folder that goes away with its object, so streams must be
 * closed before then.
 */
#include "rbq_test_files.h"

#include <windows.h>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include "compressed_stream.h"

namespace {

// A xorshift step that updates the caller's state in place. The state must not be zero, because
// zero maps to itself and would repeat forever.
uint32_t NextRandom(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

void AppendBytes(Bytes& out, const void* p, size_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  out.insert(out.end(), b, b + n);
}

void AppendLe32(Bytes& out, uint32_t v) {
  uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  AppendBytes(out, b, 4);
}

// A fault in the code under test ends the process at once with its address, rather than
// leaving it waiting in the system's crash handler until the test times out.
LONG WINAPI ReportFault(EXCEPTION_POINTERS* info) {
  fprintf(stderr, "fatal: exception %08lx at %p\n", info->ExceptionRecord->ExceptionCode,
          info->ExceptionRecord->ExceptionAddress);
  // TerminateProcess does not flush the C runtime's buffers, so the message has to be pushed out
  // first.
  fflush(stderr);
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_EXECUTE_HANDLER;
}

// Initialising this constant installs the filter before main runs; the comma expression only
// supplies a value to store.
const bool faultFilterInstalled = (SetUnhandledExceptionFilter(ReportFault), true);

}  // namespace

// The top byte is widened before the shift because as an int a value of 0x80 or more would reach
// the sign bit. Four readable bytes are required.
uint32_t LoadLe32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

TempFolder::TempFolder() {
  static int counter = 0;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // The process id separates test processes running at the same time, and the counter separates
  // folders within one process.
  folder_ = std::string(temp) + "rbq_stream_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(counter++);
  CreateDirectoryA(folder_.c_str(), nullptr);
}

TempFolder::~TempFolder() {
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder_ + "\\*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      // The entries "." and ".." are directories and are skipped here. Subfolders are not emptied,
      // and RemoveDirectoryA removes only an empty folder, so tests should create plain files
      // only.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA(path(found.cFileName).c_str());
    } while (FindNextFileA(find, &found));
    FindClose(find);
  }
  RemoveDirectoryA(folder_.c_str());
}

std::string TempFolder::path(const std::string& name) const { return folder_ + "\\" + name; }

std::wstring TempFolder::widePath(const std::string& name) const {
  std::string p = path(name);
  return std::wstring(p.begin(), p.end());
}

Bytes ReadWholeFile(const std::string& path) {
  Bytes bytes;
  // Sharing both read and write lets a test inspect a file while a stream still has it open for
  // writing.
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return bytes;
  LARGE_INTEGER size;
  GetFileSizeEx(f, &size);
  bytes.resize(static_cast<size_t>(size.QuadPart));
  DWORD got = 0;
  if (!bytes.empty()) ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  bytes.resize(got);
  CloseHandle(f);
  return bytes;
}

void WriteWholeFile(const std::string& path, const Bytes& bytes) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  if (!bytes.empty()) WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(f);
  ASSERT_EQ(written, bytes.size());
}

Bytes MixedData(size_t size, uint32_t seed) {
  uint32_t state = seed * 2654435761u + 1;
  Bytes out;
  // The largest record is 79 vertices of 32 bytes, 2528 in all, so the overshoot of the last round
  // fits in the extra 4096 without a reallocation.
  out.reserve(size + 4096);
  while (out.size() < size) {
    switch (NextRandom(state) % 3) {
      case 0: {  // vertices: position, normal, uv on a slowly changing mesh
        int count = 16 + NextRandom(state) % 64;
        for (int i = 0; i < count; ++i) {
          // Vertices lie on a grid 17 columns wide: i = 20 is column 3 of row 1, so x is 1.5 and y
          // is 0.25. The repeated floats give the compressor matches.
          float v[8] = {float(i % 17) * 0.5f, float(i / 17) * 0.25f, float(NextRandom(state) % 100) * 0.01f,
                        0.0f, 1.0f, 0.0f, float(i % 17) / 16.0f, float(i / 17) / 16.0f};
          AppendBytes(out, v, sizeof(v));
        }
        break;
      }
      case 1: {  // texels: gradients with a little noise
        int count = 256 + NextRandom(state) % 2048;
        uint8_t base = uint8_t(NextRandom(state));
        // The value rises by one every 8 texels, plus noise of 0 to 3, and wraps at 256: base 250
        // at i = 40 gives 255, 0, 1 or 2.
        for (int i = 0; i < count; ++i) out.push_back(uint8_t(base + i / 8 + (NextRandom(state) % 4)));
        break;
      }
      default: {  // command records: object id, code, a few arguments
        int count = 1 + NextRandom(state) % 16;
        for (int i = 0; i < count; ++i) {
          uint32_t id = 1 + NextRandom(state) % 40;
          uint16_t code = uint16_t(48 + NextRandom(state) % 190);
          // The fields are appended one at a time so no struct padding gets in; a record is 6
          // bytes plus 4 for each argument.
          AppendBytes(out, &id, 4);
          AppendBytes(out, &code, 2);
          int args = NextRandom(state) % 5;
          for (int a = 0; a < args; ++a) {
            uint32_t arg = NextRandom(state) % 3 ? NextRandom(state) % 256 : NextRandom(state);
            AppendBytes(out, &arg, 4);
          }
        }
        break;
      }
    }
  }
  // The last record is cut wherever the requested size falls.
  out.resize(size);
  return out;
}

Bytes RandomBytes(size_t size, uint32_t seed) {
  // Adding 7 where MixedData adds 1 keeps the two sequences apart when a test passes both the same
  // seed.
  uint32_t state = seed * 2654435761u + 7;
  Bytes out(size);
  for (auto& b : out) b = uint8_t(NextRandom(state));
  return out;
}

Bytes RbqHeader(char f0, char f1, uint16_t level, uint32_t maxPacked, uint32_t blockSize) {
  Bytes h(RbqHeaderSize);
  memcpy(h.data(), "RBQ", 3);
  h[3] = uint8_t(f0);
  h[4] = uint8_t(f1);
  h[5] = uint8_t(level);
  h[6] = uint8_t(level >> 8);
  for (int i = 0; i < 4; ++i) {
    // Both sizes are stored low byte first at offsets 7 and 11: 69699 is 0x11043 and becomes 43 10
    // 01 00.
    h[7 + i] = uint8_t(maxPacked >> (8 * i));
    h[11 + i] = uint8_t(blockSize >> (8 * i));
  }
  return h;
}

// Cuts the data into blocks of blockSize and packs each on its own; the last may be shorter, and
// empty data gives a file of header only. The codec pointer is kept, so the entry must outlive the
// result.
HandMadeFile HandMadeFile::Compress(const CodecEntry* codec, const Bytes& data, uint32_t blockSize) {
  HandMadeFile file;
  file.codec = codec;
  file.blockSize = blockSize;
  file.maxPackedSize = MaxPackedSizeFor(codec->family[0], blockSize);
  Bytes work(codec->compressWorkBytes + 16);
  // Room well beyond the worst case, so that a compressor that exceeds it is caught below.
  Bytes packed(blockSize * 2 + 1024);
  for (size_t at = 0; at < data.size(); at += blockSize) {
    uint32_t n = uint32_t(std::min<size_t>(blockSize, data.size() - at));
    lzo_uint packedLength = lzo_uint(packed.size());
    EXPECT_EQ(codec->compress(data.data() + at, n, packed.data(), &packedLength, work.data()), 0);
    EXPECT_LE(packedLength, file.maxPackedSize);
    file.blocks.push_back({n, Bytes(packed.begin(), packed.begin() + packedLength)});
  }
  return file;
}

// Built from the fields at the time of the call, so a test can change maxPackedSize after Compress
// and alter the header alone.
Bytes HandMadeFile::header() const {
  return RbqHeader(codec->family[0], codec->family[1], codec->level, maxPackedSize, blockSize);
}

Bytes HandMadeFile::fileBytes() const {
  Bytes out = header();
  for (const PackedBlock& b : blocks) {
    AppendLe32(out, uint32_t(b.packed.size()));
    AppendBytes(out, b.packed.data(), b.packed.size());
  }
  return out;
}

// Gives the offset of block i's length word; i equal to the block count gives the file size.
// Packed sizes 100 and 50 put blockOffset(2) at 15 + 104 + 54 = 173.
uint32_t HandMadeFile::blockOffset(size_t i) const {
  uint32_t offset = RbqHeaderSize;
  for (size_t k = 0; k < i; ++k) offset += 4 + uint32_t(blocks[k].packed.size());
  return offset;
}

Bytes ExpectedStreamBytes(const Bytes& file) {
  Bytes out;
  if (file.size() < RbqHeaderSize || memcmp(file.data(), "RBQ", 3) != 0) return out;
  const CodecEntry* codec = FindCodec(uint16_t(file[3] | (file[4] << 8)), uint16_t(file[5] | (file[6] << 8)));
  if (!codec) return out;
  uint32_t maxPacked = LoadLe32(&file[7]), blockSize = LoadLe32(&file[11]);
  // The spare byte keeps the buffer from being empty when a header gives block size 0.
  Bytes block(blockSize + 1);
  size_t at = RbqHeaderSize;
  while (file.size() - at >= 4) {
    uint32_t length = LoadLe32(&file[at]);
    at += 4;
    if (length == 0 || length > maxPacked) break;
    // For a length of 100, exactly 100 bytes left or at least 104 are accepted; 102 drops the
    // block although its own bytes are whole.
    size_t left = file.size() - at;
    // A block counts when the file ends right behind it or holds the whole next length word.
    if (left != length && left < size_t(length) + 4) break;
    lzo_uint decoded = blockSize;
    if (codec->decompress(&file[at], length, block.data(), &decoded, nullptr) != 0) break;
    // Output grows only after the decoder reports success, so a failed block adds none of its
    // bytes.
    out.insert(out.end(), block.begin(), block.begin() + decoded);
    at += length;
  }
  return out;
}

Bytes ReadAllInChunks(StreamFile* stream, const std::vector<uint32_t>& chunks, bool* endStayedEnded) {
  Bytes out;
  std::vector<uint8_t> buffer;
  *endStayedEnded = true;
  for (size_t i = 0;; ++i) {
    // The chunk list must not be empty, since its size is the divisor.
    uint32_t n = chunks[i % chunks.size()];
    // The 16 bytes behind the request are a guard zone; any that lose the value 0xCD show a write
    // past the destination.
    buffer.assign(n + 16, 0xCD);
    uint32_t got = 12345;
    int ok = ReadStream(stream, buffer.data(), n, &got);
    // An excessive count returns before the insert below, which would otherwise read outside the
    // buffer.
    if (got > n) {
      ADD_FAILURE() << "read reported " << got << " bytes of " << n;
      *endStayedEnded = false;
      return out;
    }
    // Nothing beyond the reported count may be touched.
    for (size_t k = n; k < buffer.size(); ++k)
      if (buffer[k] != 0xCD) {
        ADD_FAILURE() << "read wrote past its destination";
        break;
      }
    out.insert(out.end(), buffer.begin(), buffer.begin() + got);
    if (!ok || got < n) {
      if (ok) ADD_FAILURE() << "short read reported success";
      Bytes later(4096);
      // The end has to hold for three more reads, of 1, 1001 and 2001 bytes; each must return 0
      // and report no bytes.
      for (int k = 0; k < 3; ++k) {
        uint32_t after = 99;
        int again = ReadStream(stream, later.data(), 1 + k * 1000, &after);
        if (again != 0 || after != 0) *endStayedEnded = false;
      }
      return out;
    }
  }
}

// Gives the decoded size of each block, not its packed size. It is more lenient than
// ExpectedStreamBytes: a block needs only its own bytes, not the next length word, and neither the
// magic nor the max packed size is checked.
std::vector<uint32_t> BlockStreamSizes(const Bytes& file) {
  std::vector<uint32_t> sizes;
  if (file.size() < RbqHeaderSize) return sizes;
  const CodecEntry* codec = FindCodec(uint16_t(file[3] | (file[4] << 8)), uint16_t(file[5] | (file[6] << 8)));
  if (!codec) return sizes;
  uint32_t blockSize = LoadLe32(&file[11]);
  Bytes block(blockSize);
  size_t at = RbqHeaderSize;
  while (file.size() - at >= 4) {
    uint32_t length = LoadLe32(&file[at]);
    at += 4;
    if (length == 0 || file.size() - at < length) break;
    lzo_uint decoded = blockSize;
    if (codec->decompress(&file[at], length, block.data(), &decoded, nullptr) != 0) break;
    sizes.push_back(uint32_t(decoded));
    at += length;
  }
  return sizes;
}
