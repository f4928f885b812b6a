// A capture whose stream has a first block that ends between two records (as a flush leaves
// it) and a damaged second block: the length word out of range, the block cut short, or a
// block that does not decode. Drimmon prints the records of the first block and its error line;
// Korvel shows its playback error box in demo and benchmark mode, with each stream precached
// or not. Real captures of both APIs' replay test games, real processes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include "game_captures.h"
#include "program_runs.h"
#include "test_files.h"

namespace {

const int kParallel = 6;
const DWORD kTimeoutMs = 60000;

struct BlockDamage {
  const char* name;
  // The file and the offset of the damaged block's length word; the block is the file's last
  // or not, as the stream has it.
  void (*apply)(Bytes& file, size_t block);
};

uint32_t LengthAt(const Bytes& f, size_t at) {
  uint32_t v = 0;
  memcpy(&v, &f[at], 4);
  return v;
}

const BlockDamage kDamages[] = {
    {"length_word_out_of_range", [](Bytes& f, size_t b) { const uint32_t v = 0xFFFFFFF0u; memcpy(&f[b], &v, 4); }},
    {"block_cut_short", [](Bytes& f, size_t b) { f.resize(b + 4 + LengthAt(f, b) / 2); }},
    {"block_does_not_decode",
     [](Bytes& f, size_t b) {
       // LZO1X blocks end in 11 00 00; without that end marker the safe decoder fails.
       f[b + 4 + LengthAt(f, b) - 3] = 0x20;
     }},
};

// Korvel's precaching: the default (only the command stream held in memory) and the opposite.
const char* const kCacheOptions[] = {"", "-cache comstream=false -cache bufstream=true -cache texstream=true"};

class DamagedSecondBlock : public testing::TestWithParam<Api> {};

TEST_P(DamagedSecondBlock, IsReportedByDrimmonAndByKorvelInBothModes) {
  const Api api = GetParam();
  const std::string& capture = GameCapture(api);
  ASSERT_FALSE(capture.empty());

  struct Case {
    std::string name;
    int stream;
    std::unique_ptr<TempFolder> folder;
    size_t firstRun;
  };
  std::vector<Case> cases;
  std::vector<ProgramRun> runs;

  // References: the whole capture's listing, and the listing of the command stream's first
  // block alone (which must end cleanly: the block ends between two records).
  TempFolder whole("whole"), prefix("prefix");
  ASSERT_TRUE(CopyStreamFiles(capture, whole.path()));
  const Bytes commands = DecodedStream(capture + "\\comstream.rbq");
  const size_t commandSplit = AfterFrameEnd(commands, 2);
  ASSERT_GT(commandSplit, 0u);
  ASSERT_LT(commandSplit, 32768u) << "the first block is the flushed one";
  ASSERT_TRUE(WriteStreamFlushedAt(prefix.file("comstream.rbq"), Bytes(commands.begin(), commands.begin() + commandSplit),
                                   commandSplit));
  runs.push_back({Program::Drimmon, whole.path(), ""});
  runs.push_back({Program::Drimmon, prefix.path(), ""});

  for (int stream = 0; stream < 3; ++stream) {
    const Bytes decoded = DecodedStream(capture + "\\" + kStreamNames[stream]);
    ASSERT_GT(decoded.size(), 16u) << kStreamNames[stream];
    const size_t split = stream == 0 ? commandSplit : decoded.size() / 2;
    for (const BlockDamage& damage : kDamages) {
      Case c;
      c.name = std::string(kStreamNames[stream]) + " " + damage.name;
      c.stream = stream;
      c.folder.reset(new TempFolder(std::string("damaged_") + damage.name));
      ASSERT_TRUE(CopyStreamFiles(capture, c.folder->path()));
      const std::string path = c.folder->file(kStreamNames[stream]);
      ASSERT_TRUE(WriteStreamFlushedAt(path, decoded, split));
      Bytes file = ReadFileBytes(path);
      const std::vector<size_t> blocks = BlockOffsets(file);
      const size_t blockSize = stream == 0 ? 32768 : 65536;
      const size_t damaged = (split + blockSize - 1) / blockSize;  // the block right behind the flush
      ASSERT_LT(damaged, blocks.size()) << c.name;
      damage.apply(file, blocks[damaged]);
      ASSERT_TRUE(WriteFileBytes(path, file));
      c.firstRun = runs.size();
      runs.push_back({Program::Drimmon, c.folder->path(), ""});
      for (const char* cache : kCacheOptions) {
        runs.push_back({Program::KorvelDemo, c.folder->path(), cache});
        runs.push_back({Program::KorvelBenchmark, c.folder->path(), cache});
      }
      cases.push_back(std::move(c));
    }
  }

  const std::vector<RunOutcome> outcomes = RunPrograms(runs, kParallel, kTimeoutMs);
  const std::string& wholeListing = outcomes[0].output;
  const std::string& prefixListing = outcomes[1].output;
  ASSERT_EQ(outcomes[0].exitCode, 0u);
  ASSERT_EQ(wholeListing.find(kDrimmonErrorLine), std::string::npos);
  ASSERT_EQ(prefixListing.find(kDrimmonErrorLine), std::string::npos) << "the flush falls between two records";
  ASSERT_LT(prefixListing.size(), wholeListing.size());
  ASSERT_EQ(wholeListing.compare(0, prefixListing.size(), prefixListing), 0);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunOutcome& dump = outcomes[c.firstRun];
    EXPECT_EQ(dump.exitCode, 0u);
    // Drimmon reads only the command stream.
    EXPECT_EQ(dump.output, c.stream == 0 ? prefixListing + kDrimmonErrorLine : wholeListing);
    for (size_t k = c.firstRun + 1; k < c.firstRun + 5; ++k) {
      SCOPED_TRACE(std::string(ProgramName(runs[k].program)) + " " + runs[k].options);
      EXPECT_FALSE(outcomes[k].hung);
      EXPECT_EQ(outcomes[k].exitCode, 0u);
      EXPECT_EQ(outcomes[k].boxText, kPlaybackErrorBox);
      EXPECT_TRUE(outcomes[k].errorIcon);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Apis, DamagedSecondBlock, testing::Values(Api::D3D8, Api::D3D9),
                         [](const testing::TestParamInfo<Api>& info) { return std::string(ApiName(info.param)); });

}  // namespace
