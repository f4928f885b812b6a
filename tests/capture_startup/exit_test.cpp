// A game that exits without releasing anything still leaves complete streams: Tamsel closes
// them at process end, writing every last partial block; leaked objects get no destruction
// records.
#include <gtest/gtest.h>
#include "capture_run.h"

namespace {

TEST(CaptureEnd, ExitWithoutReleasesLeavesCompleteReadableStreams) {
  const int repeats = 3000;  // some hundred KiB: many command-stream blocks, the last partial
  GameFolder folder;
  ASSERT_TRUE(folder.deployWithProxy());
  CaptureRun run = RunGame(folder, "load8=d3d8.dll create8 device8 repeat8=" + std::to_string(repeats));
  ASSERT_EQ(0, run.exitCode);
  ASSERT_EQ(4u, run.report.size());
  EXPECT_EQ("device8 hr=0x00000000 null=0 wrapped=1", run.report[2]);
  ASSERT_TRUE(run.commandStreamRead);
  ASSERT_EQ("", run.splitError);

  std::vector<Expect> expected = {Create8Record(), Created(IID_IDirect3D8), Expect(1, 44).anyBytes(48),
                                  Created(IID_IDirect3DDevice8), Expect(0, 2).anyBytes(8), Expect(0, 3).anyBytes(8)};
  std::vector<Expect> calls = TopLevelCallRecords8(1);
  for (int i = 0; i < repeats; ++i) expected = Concat(expected, calls);
  EXPECT_EQ("", CompareRecords(run.records, expected));

  std::vector<uint8_t> bulk;
  EXPECT_TRUE(folder.readStream("bufstream.rbq", &bulk));
  EXPECT_TRUE(folder.readStream("texstream.rbq", &bulk));
}

}  // namespace
