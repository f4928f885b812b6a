// A stream that cannot be created leaves capture off for the whole process: one log line,
// nothing recorded anywhere, Direct3D 8 still wrapped and forwarding, Direct3D 9 not wrapped.
#include <gtest/gtest.h>
#include "capture_run.h"

namespace {

struct BlockedCase {
  const char* blocked;      // made a folder, so the file cannot be created
  const char* logLine;
  bool commandFileLeft;     // created before the failure; closed and left as it is
  bool bufferFileLeft;
};

class BlockedStream : public ::testing::TestWithParam<BlockedCase> {};

TEST_P(BlockedStream, LogsOnceAndRunsTheGameUncaptured) {
  const BlockedCase& c = GetParam();
  GameFolder folder;
  ASSERT_TRUE(folder.deployWithProxy());
  ASSERT_TRUE(folder.makeFolder(c.blocked));
  ASSERT_TRUE(folder.writeFile("rbq_errors.txt", "a line of an earlier run\n"));

  CaptureRun run = RunGame(folder,
                           "load8=d3d8.dll create8 methods8 refs8 register8 device8 releasedevice8 release8 "
                           "load9=d3d9.dll create9 methods9 register9 release9");

  ASSERT_EQ(0, run.exitCode);
  EXPECT_EQ((std::vector<std::string>{
                "load8 ok", "create8 null=0 wrapped=1", "methods8 same",
                "refs8 unknown=0x00000000 self=1 own=0x00000000 self=1 other=0x80004002 null=1 addref=4 release=3",
                "register8 hr=0x00000000 same=1", "device8 hr=0x00000000 null=0 wrapped=1", "releasedevice8 count=0",
                "release8 count=0", "load9 ok", "create9 null=0 wrapped=0", "methods9 same",
                "register9 hr=0x00000000 same=1", "release9 count=0"}),
            run.report);
  // The old log stays (it is deleted only when a capture starts) and gains exactly one line;
  // RegisterSoftwareDevice logs nothing while capture is off.
  EXPECT_EQ(std::string("a line of an earlier run\n") + c.logLine + "\r\n", run.errorLog);
  EXPECT_EQ(c.commandFileLeft, folder.isFile("comstream.rbq"));
  EXPECT_EQ(c.bufferFileLeft, folder.isFile("bufstream.rbq"));
  EXPECT_FALSE(folder.isFile("texstream.rbq"));
  // What was created before the failure holds no data: nothing is written after the close.
  for (const char* stream : {"comstream.rbq", "bufstream.rbq"}) {
    if (!folder.isFile(stream)) continue;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(folder.readStream(stream, &bytes)) << stream;
    EXPECT_TRUE(bytes.empty()) << stream;
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, BlockedStream,
                         ::testing::Values(BlockedCase{"comstream.rbq", "Failed to create comstream file", false, false},
                                           BlockedCase{"bufstream.rbq", "Failed to create bufstream file", true, false},
                                           BlockedCase{"texstream.rbq", "Failed to create texstream file", true, true}),
                         [](const ::testing::TestParamInfo<BlockedCase>& info) {
                           return std::string(info.param.blocked).substr(0, 3);
                         });

}  // namespace
