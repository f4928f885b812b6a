// A game that reads buffers back through writable locks, and one that releases its device before
// its resources and then goes on using the pointers it holds: the game reads what the buffers
// hold, nothing crashes, and nothing is recorded on the device after its destruction record.
#include <gtest/gtest.h>
#include <cstring>
#include "captured_runs.h"
#include "records/command_codes.h"

namespace {
// Runs the game once, on the first call, and returns the same result to both tests, so either can
// run first or alone. It asserts nothing itself: a failed run or load is kept in exitCode, loaded
// and loadError for each test to check.
const CapturedRun& ShutdownRun() {
  static CapturedRun run;
  static bool done = false;
  if (!done) {
    // Set before the run, so that a run that fails is not started again by the next caller.
    done = true;
    run.exitCode = run.game.run("readback shutdown");
    run.loaded = run.log.load(run.game.folder(), &run.loadError);
  }
  return run;
}
std::string Report(const std::string& prefix) { return ShutdownRun().game.reportLine(prefix); }
}  // namespace

TEST(BufferReadback8, AWritableLockShowsWhatProcessVerticesWroteAndRecordsIt) {
  EXPECT_EQ(Report("readback"), "readback process=0x00000000 produced=1 writable=1 holds=1");
  const CapturedRun& run = ShutdownRun();
  ASSERT_TRUE(run.loaded) << run.loadError;
  std::vector<uint32_t> buffers = run.log.idsOf(Kind::VertexBuffer);
  // The buffer examined below is the second vertex buffer created, so two must exist before
  // buffers[1] is read.
  ASSERT_GE(buffers.size(), 2u);
  const Record* last = nullptr;
  for (const Record& r : run.log.on(buffers[1]))
    if (r.code == CmdUnlock) last = &r;
  ASSERT_NE(last, nullptr);
  ASSERT_EQ(last->bulk.size(), 48u);
  float vertex[8];
  // Copies the first 32 of the 48 bytes, which the size check above guarantees are there. The
  // bytes are copied because the record's data need not be aligned for floats.
  std::memcpy(vertex, last->bulk.data(), sizeof(vertex));
  EXPECT_TRUE(vertex[0] != 0.0f || vertex[1] != 0.0f) << "the processed position";
  // 0.125 is exact in binary floating point, so plain equality works. Index 6 is the float at byte
  // 24.
  EXPECT_EQ(vertex[6], 0.125f) << "the game's partial overwrite";
}

TEST(EarlyDeviceRelease8, EveryPointerStaysUsableAndNothingIsRecordedOnTheReleasedDevice) {
  const CapturedRun& run = ShutdownRun();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Report("shutdown done"), "shutdown done");
  EXPECT_EQ(Report("shutdown device"),
            "shutdown device caps=0x00000000 getdevice=0x00000000 same=1 caps=0x00000000 deleted=0x00000000");
  EXPECT_EQ(Report("shutdown top"), "shutdown top get=0x00000000 same=1 adapters=1 lock=0x00000000");
  for (const std::string& line : run.game.lines("rbq_errors.txt")) ADD_FAILURE() << "logged: " << line;
  ASSERT_TRUE(run.loaded) << run.loadError;
  std::vector<uint32_t> devices = run.log.idsOf(Kind::Device);
  std::vector<uint32_t> tops = run.log.idsOf(Kind::Direct3D);
  ASSERT_EQ(devices.size(), 1u);
  ASSERT_EQ(tops.size(), 1u);
  const std::vector<Record>& records = run.log.records();
  for (uint32_t id : {devices[0], tops[0]}) {
    SCOPED_TRACE(id);
    size_t gone = run.log.destructionOf(id);
    ASSERT_NE(gone, CaptureLog::npos);
    for (size_t i = gone + 1; i < records.size(); ++i) {
      EXPECT_NE(records[i].id, id) << "record " << i << " code " << records[i].code;
      if (records[i].id == 0 && records[i].code == GlobalCmdDestroyObject && !records[i].fields.empty()) {
        EXPECT_NE(records[i].fields[0], id) << "a second destruction record";
      }
    }
  }
  std::vector<uint32_t> buffers = run.log.idsOf(Kind::VertexBuffer);
  ASSERT_FALSE(buffers.empty());
  size_t gone = run.log.destructionOf(devices[0]);
  EXPECT_NE(run.log.find(buffers.back(), CmdGetDevice, gone), CaptureLog::npos);
  EXPECT_NE(run.log.find(buffers.back(), CmdUnlock, gone), CaptureLog::npos);
  EXPECT_GT(run.log.destructionOf(buffers.back()), gone);
}
