// A game that reads buffers back through writable locks, and one that releases its device before
// its resources and then goes on using the pointers it holds: the capture changes nothing that
// the game reads, never crashes, and records nothing on the device after its destruction record.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include "captured_runs.h"
#include "records/command_codes.h"
#include "test_process.h"

namespace {
const char* const Scenarios = "readback shutdown";

void RunShutdownGame(GameRun& run, const std::string& library) {
  run.exitCode = RunAndWait(BuildBinFolder() + "\\resources9_game.exe", "\"" + library + "\" " + Scenarios,
                            run.folder.path());
  run.report = TextLines(run.folder.readFile("report.txt"));
  run.errors = TextLines(run.folder.readFile("rbq_errors.txt"));
}

const CapturedRun& CapturedShutdown() {
  static CapturedRun run;
  static bool made = false;
  if (!made) {
    made = true;
    RunShutdownGame(run, BuildBinFolder() + "\\Tamsel.dll");
    run.loaded = run.log.load(run.folder.path(), &run.loadError);
  }
  return run;
}

const GameRun& UncapturedShutdown() {
  static GameRun run;
  static bool made = false;
  if (!made) {
    made = true;
    RunShutdownGame(run, "system");
  }
  return run;
}
}  // namespace

TEST(BufferReadback, AWritableLockShowsWhatProcessVerticesWroteAndRecordsIt) {
  const CapturedRun& captured = CapturedShutdown();
  EXPECT_EQ(captured.reportLine("readback"), "readback process=0x00000000 produced=1 writable=1 holds=1");
  EXPECT_EQ(captured.reportLine("readback"), UncapturedShutdown().reportLine("readback"));
  ASSERT_TRUE(captured.loaded) << captured.loadError;
  // The second buffer is the processed one: its last unlock carries the whole buffer as it is
  // then, the ProcessVertices output with the game's change, so the replay's buffer matches.
  std::vector<uint32_t> buffers = captured.log.idsOf(Kind::VertexBuffer);
  ASSERT_GE(buffers.size(), 2u);
  const Record* last = nullptr;
  for (const Record& r : captured.log.on(buffers[1]))
    if (r.code == CmdUnlock) last = &r;
  ASSERT_NE(last, nullptr);
  ASSERT_EQ(last->bulk.size(), 48u);
  float vertex[8];
  std::memcpy(vertex, last->bulk.data(), sizeof(vertex));
  EXPECT_TRUE(vertex[0] != 0.0f || vertex[1] != 0.0f) << "the processed position";
  EXPECT_EQ(vertex[6], 0.125f) << "the game's partial overwrite";
}

TEST(EarlyDeviceRelease, EveryPointerStaysUsableAndNothingIsRecordedOnTheReleasedDevice) {
  const CapturedRun& captured = CapturedShutdown();
  EXPECT_EQ(captured.exitCode, 0);
  EXPECT_EQ(captured.reportLine("shutdown done"), "shutdown done");
  EXPECT_EQ(captured.reportLine("shutdown device"),
            "shutdown device caps=0x00000000 getdevice=0x00000000 same=1 caps=0x00000000");
  EXPECT_EQ(captured.reportLine("shutdown top"), "shutdown top get=0x00000000 same=1 adapters=1 lock=0x00000000");
  EXPECT_EQ(captured.reportLine("shutdown device"), UncapturedShutdown().reportLine("shutdown device"));
  EXPECT_EQ(captured.reportLine("shutdown top"), UncapturedShutdown().reportLine("shutdown top"));
  // A bound declaration released once too often is neither freed under the binding nor released
  // below 0; the count says 0 as the game's own reference is the second release.
  EXPECT_EQ(captured.reportLine("shutdown declaration"), "shutdown declaration released 0");
  // The scenario's one ProcessVertices is recorded without its declaration, and says so.
  for (const std::string& line : captured.errors)
    if (line != "D3DDev9::ProcessVertices: Unimplemented") ADD_FAILURE() << "logged: " << line;
  EXPECT_EQ(std::count(captured.errors.begin(), captured.errors.end(), "D3DDev9::ProcessVertices: Unimplemented"), 1);

  ASSERT_TRUE(captured.loaded) << captured.loadError;
  std::vector<uint32_t> devices = captured.log.idsOf(Kind::Device);
  std::vector<uint32_t> tops = captured.log.idsOf(Kind::Direct3D);
  ASSERT_EQ(devices.size(), 1u);
  ASSERT_EQ(tops.size(), 1u);
  // The destruction records are written at the game's last release, once; nothing names the
  // device or the IDirect3D object afterwards, while the buffer's later calls are recorded.
  for (uint32_t id : {devices[0], tops[0]}) {
    SCOPED_TRACE(id);
    size_t gone = captured.log.destructionOf(id);
    ASSERT_NE(gone, CaptureLog::npos);
    const std::vector<Record>& records = captured.log.records();
    for (size_t i = gone + 1; i < records.size(); ++i) {
      EXPECT_NE(records[i].id, id) << "record " << i << " code " << records[i].code;
      if (records[i].id == 0 && records[i].code == GlobalCmdDestroyObject && !records[i].fields.empty()) {
        EXPECT_NE(records[i].fields[0], id) << "a second destruction record";
      }
    }
  }
  std::vector<uint32_t> buffers = captured.log.idsOf(Kind::VertexBuffer);
  ASSERT_FALSE(buffers.empty());
  size_t gone = captured.log.destructionOf(devices[0]);
  EXPECT_NE(captured.log.find(buffers.back(), CmdGetDevice, gone), CaptureLog::npos);
  EXPECT_NE(captured.log.find(buffers.back(), CmdUnlock, gone), CaptureLog::npos);
  EXPECT_GT(captured.log.destructionOf(buffers.back()), gone);
}
