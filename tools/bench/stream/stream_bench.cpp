// Prints how fast the compressed stream writes and reads compared with LZO alone, and what
// one typed write or read costs. Run it in a scratch folder: it writes about 150 MB there.
#include <windows.h>
#include <cstdio>
#include <cstring>
#include <vector>
#include <lzo/lzo1x.h>
#include "compressed_stream.h"
#include "stream_file.h"
#include "typed_io.h"

namespace {

// 256 MiB, that is 268435456 bytes, before compression.
const uint32_t kTotalBytes = 256u << 20;

// Seconds from the performance counter. Only differences between two calls mean anything. The
// frequency is asked for once, at the first call.
double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) / double(frequency.QuadPart);
}

// A xorshift generator: the state is the result, and a state of 0 would stay 0 for good, so seeds
// must not be 0. The same seed gives the same sequence, which keeps runs comparable.
uint32_t NextRandom(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

// Vertex-like floats, texel-like bytes and small command-like records, interleaved in
// stretches of a few KiB as a capture produces them.
std::vector<uint8_t> MakeMixedData(uint32_t size) {
  std::vector<uint8_t> out;
  // The last stretch may run past size. The longest possible one is 319 vertices of 32 bytes,
  // 10208 bytes, so the spare 65536 keep the vector from growing again.
  out.reserve(size + 65536);
  uint32_t s = 12345;
  while (out.size() < size) {
    switch (NextRandom(s) % 3) {
      case 0: {
        // 64 to 319 vertices of eight floats, laid out as a grid 32 wide: i % 32 is the column and
        // i / 32 the row. Only the third float is random, so much of each vertex resembles its
        // neighbours.
        int n = 64 + NextRandom(s) % 256;
        float phase = float(NextRandom(s) % 1000) * 0.001f;
        for (int i = 0; i < n; ++i) {
          float v[8] = {float(i % 32) + phase, float(i / 32) * 0.5f, float(NextRandom(s) % 1024) / 1024.0f,
                        0.0f, 0.0f, 1.0f, float(i % 32) / 31.0f, float(i / 32) / 31.0f};
          const uint8_t* p = reinterpret_cast<const uint8_t*>(v);
          out.insert(out.end(), p, p + sizeof(v));
        }
        break;
      }
      case 1: {
        int n = 1024 + NextRandom(s) % 8192;
        uint8_t base = uint8_t(NextRandom(s));
        // A slow ramp of 0 to 15 over 256 bytes plus noise of 0 to 7, on a random base. The sum is
        // cut to 8 bits and may wrap.
        for (int i = 0; i < n; ++i) out.push_back(uint8_t(base + (i & 255) / 16 + NextRandom(s) % 8));
        break;
      }
      default: {
        int n = 16 + NextRandom(s) % 64;
        for (int i = 0; i < n; ++i) {
          // Three times out of four the last value is below 256, otherwise it is a full 32-bit
          // number.
          uint32_t rec[3] = {1 + NextRandom(s) % 64, 48 + NextRandom(s) % 190, NextRandom(s) % 4 ? NextRandom(s) % 256 : NextRandom(s)};
          const uint8_t* p = reinterpret_cast<const uint8_t*>(rec);
          // Copies 6 or 10 of the 12 bytes. Six hold the first value and the low half of the
          // second, as small as a record head; ten add the second's high half, which is 0, and the
          // low half of the third.
          out.insert(out.end(), p, p + 6 + 4 * (NextRandom(s) % 2));
        }
        break;
      }
    }
  }
  // Cuts the overrun of the last stretch, so that the result has exactly the size asked for.
  out.resize(size);
  return out;
}

// Megabytes of 1000000 bytes, unlike the MiB and KiB used for sizes.
double MBps(uint64_t bytes, double seconds) { return double(bytes) / 1e6 / seconds; }

// The same data through raw LZO, block by block, as the writer and reader see it. Every
// buffer is allocated and touched before the clock starts.
void RawLzo(const std::vector<uint8_t>& data, uint32_t blockSize, double* compressSeconds, double* decompressSeconds,
            uint64_t* packedBytes) {
  // The largest size that a packed block can take. Each block gets a slot that big in arena, so
  // block b starts at b * maxPacked whatever the earlier ones packed to.
  uint32_t maxPacked = MaxPackedSizeFor('1', blockSize);
  // Rounded up for a shorter last block. 256 MiB make 4096 blocks of 64 KiB or 8192 of 32 KiB.
  size_t blocks = (data.size() + blockSize - 1) / blockSize;
  std::vector<uint8_t> work(LZO1X_1_MEM_COMPRESS, 1);
  std::vector<uint8_t> arena(blocks * maxPacked, 1);
  std::vector<lzo_uint> lengths(blocks);
  std::vector<uint8_t> block(blockSize, 1);
  *compressSeconds = *decompressSeconds = 1e9;
  uint32_t check = 0;
  for (int pass = 0; pass < 3; ++pass) {
    double t0 = Now();
    for (size_t b = 0; b < blocks; ++b) {
      size_t at = b * blockSize;
      lengths[b] = maxPacked;
      lzo1x_1_compress(&data[at], lzo_uint(std::min<size_t>(blockSize, data.size() - at)), &arena[b * maxPacked],
                       &lengths[b], work.data());
    }
    double t1 = Now();
    for (size_t b = 0; b < blocks; ++b) {
      // Goes in as the room in block and comes back as the number of bytes unpacked, so it must be
      // set again for each block.
      lzo_uint n = blockSize;
      lzo1x_decompress_safe(&arena[b * maxPacked], lengths[b], block.data(), &n, nullptr);
      // Uses a byte from the middle of each unpacked block, and the test at the end uses the sum,
      // so that the result of the work is not unused.
      check += block[n / 2];
    }
    double t2 = Now();
    *compressSeconds = std::min(*compressSeconds, t1 - t0);
    *decompressSeconds = std::min(*decompressSeconds, t2 - t1);
  }
  *packedBytes = 0;
  // lengths holds the sizes of the last pass; the input is the same in all three.
  for (lzo_uint n : lengths) *packedBytes += n;
  if (check == 0xFFFFFFFF) printf("(unlikely)\n");
}

// Writes the data through a compressed stream in the write sizes a capture uses. The time
// runs to the last write; closing (last block, then the flush to disk) is timed apart.
double WriteThroughStream(const char* path, uint32_t flags, const std::vector<uint8_t>& data, double* closeSeconds) {
  double t0 = Now();
  StreamFile* s = OpenStream(path, flags);
  if (!s) {
    printf("cannot create %s\n", path);
    // So large that the caller, which keeps the smallest time, does not take a failed open for a
    // fast run.
    return 1e9;
  }
  // The reader starts from the same seed and so asks for the same sizes, 1 to 4096 bytes, in the
  // same order.
  uint32_t s32 = 99, written = 0;
  for (size_t at = 0; at < data.size();) {
    uint32_t n = 1 + NextRandom(s32) % 4096;  // records and bulk blocks of mixed size
    if (at + n > data.size()) n = uint32_t(data.size() - at);
    WriteStream(s, &data[at], n, &written);
    at += n;
  }
  double t1 = Now();
  CloseStream(s);
  *closeSeconds = Now() - t1;
  return t1 - t0;
}

// Reads the stream back in mixed sizes; the time runs from the open to the last read.
double ReadThroughStream(const wchar_t* path, uint32_t flags, const std::vector<uint8_t>& data, bool* same) {
  // Allocated and filled with zeros before the clock starts, so that the first touch of the memory
  // is not part of the reading time.
  std::vector<uint8_t> all(data.size() + 4096);
  double t0 = Now();
  StreamFile* s = OpenStream(path, flags);
  if (!s) {
    printf("cannot open stream\n");
    *same = false;
    return 1e9;
  }
  uint32_t s32 = 99, got = 0;
  size_t at = 0;
  while (at < data.size()) {
    uint32_t n = 1 + NextRandom(s32) % 4096;
    if (at + n > data.size()) n = uint32_t(data.size() - at);
    ReadStream(s, &all[at], n, &got);
    // A short read means that the stream ended or failed early. at then stays below the full size
    // and *same comes out false.
    if (got != n) break;
    at += n;
  }
  double t1 = Now();
  CloseStream(s);
  *same = at == data.size() && memcmp(all.data(), data.data(), data.size()) == 0;
  return t1 - t0;
}

// Cost of one raw file call of about one packed block, plain against overlapped.
void FileCallCost(const char* path, const wchar_t* widePath) {
  std::vector<uint8_t> buffer(65536, 7);
  const int kCalls = 2000;
  const uint32_t kBytes = 45000;  // a typical packed 64 KiB block
  for (uint32_t flags : {1u, 9u}) {
    StreamFile* s = OpenStream(path, flags);
    uint32_t n = 0;
    double t0 = Now(), issue = 0;
    for (int i = 0; i < kCalls; ++i) {
      // Measures two spans: issue adds up the time until the call returns, total also holds the
      // wait for its completion. Each call is waited for before the next, so at most one is under
      // way and the shared buffer is free again.
      double a = Now();
      WriteStreamAsync(s, buffer.data(), kBytes, &n);
      issue += Now() - a;
      WaitStream(s, &n);
    }
    double total = Now() - t0;
    CloseStream(s);
    printf("  %s write of %u bytes: %6.1f us per call, %6.1f us of it before the call returns\n",
           flags & STREAM_OVERLAPPED ? "overlapped" : "plain     ", kBytes, total * 1e6 / kCalls, issue * 1e6 / kCalls);
  }
  // Reads the file that the loop above wrote: 2000 calls of 45000 bytes, 90000000 bytes in all.
  for (uint32_t flags : {2u, 10u}) {
    StreamFile* s = OpenStream(widePath, flags);
    uint32_t n = 0;
    double t0 = Now(), issue = 0;
    for (int i = 0; i < kCalls; ++i) {
      double a = Now();
      ReadStreamAsync(s, buffer.data(), kBytes, &n);
      issue += Now() - a;
      WaitStream(s, &n);
    }
    double total = Now() - t0;
    CloseStream(s);
    printf("  %s read  of %u bytes: %6.1f us per call, %6.1f us of it before the call returns\n",
           flags & STREAM_OVERLAPPED ? "overlapped" : "plain     ", kBytes, total * 1e6 / kCalls, issue * 1e6 / kCalls);
  }
}

// Times 10000000 typed writes and as many reads, 40000000 bytes each way. Opening and closing lie
// outside both spans, so what is left for CloseStream to write is not in the figure.
void TypedCallCost(const char* path, const wchar_t* widePath) {
  const uint32_t kCalls = 10000000;
  StreamFile* w = OpenStream(path, 29);
  double t0 = Now();
  // The factor is odd, so the product, cut to 32 bits, is different for each i.
  for (uint32_t i = 0; i < kCalls; ++i) WriteU32(w, i * 2654435761u);
  double t1 = Now();
  CloseStream(w);
  StreamFile* r = OpenStream(widePath, 14);
  uint32_t sum = 0;
  double t2 = Now();
  for (uint32_t i = 0; i < kCalls; ++i) sum += ReadU32(r);
  double t3 = Now();
  CloseStream(r);
  // The expected sum is built after the clock has stopped. Both sums wrap at 32 bits in the same
  // way, so they can be compared directly.
  uint32_t expected = 0;
  for (uint32_t i = 0; i < kCalls; ++i) expected += i * 2654435761u;
  printf("typed WriteU32 through the compressed stream: %.1f ns per call\n", (t1 - t0) * 1e9 / kCalls);
  printf("typed ReadU32 through the compressed stream:  %.1f ns per call%s\n", (t3 - t2) * 1e9 / kCalls,
         sum == expected ? "" : "  (WRONG DATA)");
}

}  // namespace

int main(int argc, char** argv) {
  // "typed" runs only the per-call figures.
  if (argc > 1 && strcmp(argv[1], "typed") == 0) {
    TypedCallCost("typed.rbq", L"typed.rbq");
    DeleteFileA("typed.rbq");
    return 0;
  }
  // Made once and shared by all runs, so that their figures rest on the same bytes.
  std::vector<uint8_t> data = MakeMixedData(kTotalBytes);
  printf("data: %u MiB of mixed vertex, texel and record bytes\n", kTotalBytes >> 20);
  struct Run {
    uint32_t writeFlags, readFlags, blockSize;
    uint64_t cacheLimit;
    const char* what;
  } runs[] = {{13, 14, 65536, 67108864, "capture bulk streams / player default"},
              {29, 30, 32768, 67108864, "capture command stream / player precache flags (file above the cache limit)"},
              {29, 30, 32768, 1ull << 30, "same, cache limit raised: the whole raw file is read into memory at open (timed)"},
              {5, 6, 65536, 67108864, "plain raw file, for comparison"}};
  for (const Run& run : runs) {
    // Must come before the streams are opened, since the limit decides at open whether the raw
    // file is read into memory.
    SetMaxCacheSize(run.cacheLimit);
    double rawCompress = 0, rawDecompress = 0, write = 1e9, read = 1e9, close = 0;
    uint64_t packed = 0;
    bool same = true;
    // The raw figures use the run's own block size. That number is not passed to the streams,
    // which get only their flags, so a new row must keep the two in agreement.
    RawLzo(data, run.blockSize, &rawCompress, &rawDecompress, &packed);
    for (int pass = 0; pass < 3; ++pass) {
      double closeSeconds = 0;
      double w = WriteThroughStream("bench.rbq", run.writeFlags, data, &closeSeconds);
      // The closing time is kept from the fastest write pass and is not a minimum of its own.
      if (w < write) write = w, close = closeSeconds;
      bool passSame = false;
      read = std::min(read, ReadThroughStream(L"bench.rbq", run.readFlags, data, &passSame));
      // One pass with differing data is enough to mark the whole run.
      same = same && passSame;
    }
    printf("\n%s: %u KiB blocks, writer flags %u, reader flags %u, packed to %.1f%%\n", run.what, run.blockSize >> 10,
           run.writeFlags, run.readFlags, 100.0 * double(packed) / double(data.size()));
    printf("  raw lzo1x_1_compress        %8.1f MB/s\n", MBps(data.size(), rawCompress));
    // The ratio is the stream's speed as a part of raw LZO's. With 0.50 s raw and 0.625 s through
    // the stream it is 0.800.
    printf("  compressed stream writer    %8.1f MB/s   ratio %.3f   (close with flush to disk %.2f s)\n",
           MBps(data.size(), write), rawCompress / write, close);
    printf("  raw lzo1x_decompress_safe   %8.1f MB/s\n", MBps(data.size(), rawDecompress));
    printf("  compressed stream reader    %8.1f MB/s   ratio %.3f%s\n", MBps(data.size(), read), rawDecompress / read,
           same ? "" : "  (WRONG DATA)");
  }
  printf("\nraw file calls:\n");
  FileCallCost("calls.bin", L"calls.bin");
  printf("\n");
  // Comes last because it makes a file of its own; the three scratch files are deleted only after
  // all figures are printed.
  TypedCallCost("typed.rbq", L"typed.rbq");
  DeleteFileA("bench.rbq");
  DeleteFileA("calls.bin");
  DeleteFileA("typed.rbq");
  return 0;
}
