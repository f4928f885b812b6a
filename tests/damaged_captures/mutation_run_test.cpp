// A seeded, reproducible mutation run over real captures of both APIs' replay test games: bit
// flips, words overwritten with 0, 0xFFFF, 0x7FFFFFFF or 0xFFFFFFFF, and cuts at any byte, in the
// file bytes of one stream or in the bytes it decodes to (written back as the capture library
// writes them). Every variant goes through Drimmon and through Korvel in demo and benchmark
// mode, several processes at a time: none may crash or hang, and each either plays or prints to
// its end or reports its error. A failing variant names its seed and mutation; setting
// RBQ_MUTATION_VARIANT=N runs only variant N of each group.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include "game_captures.h"
#include "program_runs.h"
#include "test_files.h"

namespace {

const int kVariantsPerGroup = 20;
const int kParallel = 8;
const DWORD kTimeoutMs = 60000;
const uint32_t kWords[] = {0, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
const char* const kCacheOptions[] = {"", "-cache comstream=false -cache bufstream=true -cache texstream=true"};

struct Random {
  uint32_t state;
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  size_t below(size_t n) { return n ? next() % n : 0; }
};

void PutWord(Bytes& b, size_t at, uint32_t v) {
  for (int k = 0; k < 4 && at + k < b.size(); ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

// Applies mutation `kind` to `bytes`; returns what it did.
std::string Mutate(Bytes& bytes, int kind, Random& r, const std::vector<size_t>& lengthWords) {
  std::ostringstream what;
  switch (kind) {
    case 0: {  // bit flip
      const size_t at = r.below(bytes.size());
      const int bit = static_cast<int>(r.below(8));
      bytes[at] ^= static_cast<uint8_t>(1u << bit);
      what << "bit " << bit << " flipped at " << at;
      break;
    }
    case 1: {  // a word overwritten
      const size_t at = r.below(bytes.size());
      const uint32_t v = kWords[r.below(4)];
      PutWord(bytes, at, v);
      what << "word 0x" << std::hex << v << std::dec << " at " << at;
      break;
    }
    case 2: {  // a block length word overwritten (file bytes only)
      const size_t at = lengthWords.empty() ? 15 : lengthWords[r.below(lengthWords.size())];
      const uint32_t v = kWords[r.below(4)];
      PutWord(bytes, at, v);
      what << "length word at " << at << " set to 0x" << std::hex << v;
      break;
    }
    default: {  // cut
      const size_t at = r.below(bytes.size());
      bytes.resize(at);
      what << "cut at " << at;
      break;
    }
  }
  return what.str();
}

struct Group {
  Api api;
  int stream;
};

class MutationRun : public testing::TestWithParam<Group> {};

TEST_P(MutationRun, EveryVariantPlaysToItsEndOrReportsItsError) {
  const Group group = GetParam();
  const std::string& capture = GameCapture(group.api);
  ASSERT_FALSE(capture.empty());
  const std::string streamName = kStreamNames[group.stream];
  const Bytes file = ReadFileBytes(capture + "\\" + streamName);
  const Bytes decoded = DecodedStream(capture + "\\" + streamName);
  ASSERT_GT(file.size(), 15u);
  const std::vector<size_t> lengthWords = BlockOffsets(file);

  int only = -1;
  if (const char* v = getenv("RBQ_MUTATION_VARIANT")) only = atoi(v);

  struct Variant {
    std::string description;
    std::unique_ptr<TempFolder> folder;
  };
  std::vector<Variant> variants;
  std::vector<ProgramRun> runs;
  for (int i = 0; i < kVariantsPerGroup; ++i) {
    if (only >= 0 && i != only) continue;
    const uint32_t seed = 0x9E3779B9u ^ (static_cast<uint32_t>(group.api == Api::D3D8 ? 1 : 2) << 24) ^
                          (static_cast<uint32_t>(group.stream) << 16) ^ static_cast<uint32_t>(i * 2654435761u);
    Random r{seed ? seed : 1};
    r.next();
    Variant v;
    v.folder.reset(new TempFolder("mutant"));
    ASSERT_TRUE(CopyStreamFiles(capture, v.folder->path()));
    const std::string path = v.folder->file(streamName);
    // Half the variants damage the file bytes (blocks, length words, the header), half the
    // bytes the stream decodes to (record fields, counts, ids, bulk data).
    const bool inFile = i % 2 == 0 || decoded.empty();
    std::string what;
    if (inFile) {
      Bytes bytes = file;
      what = "file bytes: " + Mutate(bytes, static_cast<int>(r.below(4)), r, lengthWords);
      ASSERT_TRUE(WriteFileBytes(path, bytes));
    } else {
      Bytes bytes = decoded;
      const int kinds[] = {0, 1, 3};
      what = "decoded bytes: " + Mutate(bytes, kinds[r.below(3)], r, lengthWords);
      ASSERT_TRUE(WriteStreamFlushedAt(path, bytes, bytes.size()));
    }
    const char* cache = kCacheOptions[(i / 2) % 2];
    std::ostringstream description;
    description << "variant " << i << " (seed 0x" << std::hex << seed << std::dec << ", " << ApiName(group.api) << " "
                << streamName << ", " << what << ")";
    v.description = description.str();
    runs.push_back({Program::Drimmon, v.folder->path(), ""});
    runs.push_back({Program::KorvelDemo, v.folder->path(), cache});
    runs.push_back({Program::KorvelBenchmark, v.folder->path(), cache});
    variants.push_back(std::move(v));
  }

  const std::vector<RunOutcome> outcomes = RunPrograms(runs, kParallel, kTimeoutMs);
  int errorsReported = 0;
  for (size_t k = 0; k < runs.size(); ++k) {
    const std::string problem = UnsoundOutcome(runs[k], outcomes[k]);
    if (!outcomes[k].boxText.empty() || outcomes[k].output.find(kDrimmonErrorLine) != std::string::npos) ++errorsReported;
    if (only >= 0) printf("%s through %s: %s\n", variants[k / 3].description.c_str(), ProgramName(runs[k].program), Describe(outcomes[k]).c_str());
    EXPECT_EQ(problem, "") << variants[k / 3].description << " through " << ProgramName(runs[k].program) << " "
                           << runs[k].options << ": " << Describe(outcomes[k]);
  }
  printf("%zu variants, %d runs reported an error\n", variants.size(), errorsReported);
}

std::vector<Group> AllGroups() {
  std::vector<Group> groups;
  for (Api api : {Api::D3D8, Api::D3D9})
    for (int stream = 0; stream < 3; ++stream) groups.push_back({api, stream});
  return groups;
}

std::string GroupName(const testing::TestParamInfo<Group>& info) {
  static const char* const names[3] = {"comstream", "bufstream", "texstream"};
  return std::string(ApiName(info.param.api)) + "_" + names[info.param.stream];
}

INSTANTIATE_TEST_SUITE_P(Captures, MutationRun, testing::ValuesIn(AllGroups()), GroupName);

}  // namespace
