// Capture start: the first creation call opens the three streams, deletes the old error log and
// records the creation, whether the game reaches Tamsel through the proxy or loads it itself.
#include <gtest/gtest.h>
#include <cstring>
#include "capture_run.h"
#include "startup_calls.h"

namespace {

struct StartCase {
  const char* name;
  bool proxy;          // Pashet as d3d8.dll and d3d9.dll, else Tamsel.dll loaded by name
  const char* steps;
  bool direct3D9;
};

class CaptureStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(CaptureStart, OpensStreamsDeletesOldLogAndRecordsTheCreation) {
  const StartCase& c = GetParam();
  GameFolder folder;
  ASSERT_TRUE(c.proxy ? folder.deployWithProxy() : folder.deployTamselOnly());
  ASSERT_TRUE(folder.writeFile("rbq_errors.txt", "a line of an earlier run\n"));

  CaptureRun run = RunGame(folder, c.steps);

  ASSERT_EQ(0, run.exitCode);
  ASSERT_EQ(2u, run.report.size());
  EXPECT_EQ(c.direct3D9 ? "create9 null=0 wrapped=1" : "create8 null=0 wrapped=1", run.report[1]);
  for (const char* stream : {"comstream.rbq", "bufstream.rbq", "texstream.rbq"}) EXPECT_TRUE(folder.isFile(stream)) << stream;
  EXPECT_FALSE(folder.exists("rbq_errors.txt"));
  ASSERT_TRUE(run.commandStreamRead);
  ASSERT_EQ("", run.splitError);
  EXPECT_EQ("", CompareRecords(run.records, {c.direct3D9 ? Create9Record() : Create8Record(),
                                             Created(c.direct3D9 ? IID_IDirect3D9 : IID_IDirect3D8)}));
  std::vector<uint8_t> bulk;
  EXPECT_TRUE(folder.readStream("bufstream.rbq", &bulk));
  EXPECT_TRUE(bulk.empty());
  EXPECT_TRUE(folder.readStream("texstream.rbq", &bulk));
  EXPECT_TRUE(bulk.empty());
}

INSTANTIATE_TEST_SUITE_P(Deployments, CaptureStart,
                         ::testing::Values(StartCase{"Proxy8", true, "load8=d3d8.dll create8", false},
                                           StartCase{"Tamsel8", false, "load8=Tamsel.dll create8", false},
                                           StartCase{"Proxy9", true, "load9=d3d9.dll create9", true},
                                           StartCase{"Tamsel9", false, "load9=Tamsel.dll create9", true}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST(CaptureStartTest, StaticImportOfTheProxyLeadsIntoTamsel) {
  GameFolder folder;
  ASSERT_TRUE(folder.deployWithProxy());
  CaptureRun run = RunGame(folder, "", "static_game8.exe");
  ASSERT_EQ(0, run.exitCode);
  ASSERT_EQ(1u, run.report.size());
  EXPECT_EQ(0u, run.report[0].find("static8 null=0 wrapped=1 adapters="));
  EXPECT_EQ(std::string::npos, run.report[0].find("adapters=0"));
  ASSERT_EQ("", run.splitError);
  EXPECT_EQ("", CompareRecords(run.records, {Create8Record(), Created(IID_IDirect3D8), Expect(1, 32), Expect(1, 18),
                                             Destroyed(1)}));
}

TEST(CaptureStartTest, BothApisShareTheStreamsAndTheIdCounter) {
  GameFolder folder;
  ASSERT_TRUE(folder.deployWithProxy());
  CaptureRun run = RunGame(folder, "load8=d3d8.dll create8 load9=d3d9.dll create9 release9 release8");
  ASSERT_EQ(0, run.exitCode);
  EXPECT_EQ((std::vector<std::string>{"load8 ok", "create8 null=0 wrapped=1", "load9 ok", "create9 null=0 wrapped=1",
                                      "release9 count=0", "release8 count=0"}),
            run.report);
  ASSERT_EQ("", run.splitError);
  EXPECT_EQ("", CompareRecords(run.records, {Create8Record(), Created(IID_IDirect3D8), Create9Record(),
                                             Created(IID_IDirect3D9), Expect(2, 18), Destroyed(2), Expect(1, 18),
                                             Destroyed(1)}));
}

TEST(CaptureStartTest, SecondCreationCallTakesTheNextIdWithoutReopening) {
  GameFolder folder;
  ASSERT_TRUE(folder.deployTamselOnly());
  CaptureRun run = RunGame(folder, "load8=Tamsel.dll create8 create8 release8");
  ASSERT_EQ(0, run.exitCode);
  ASSERT_EQ("", run.splitError);
  EXPECT_EQ("", CompareRecords(run.records, {Create8Record(), Created(IID_IDirect3D8), Create8Record(),
                                             Created(IID_IDirect3D8), Expect(2, 18), Destroyed(2)}));
  EXPECT_EQ("", run.errorLog);
}

// A game that frees its Direct3D library while it still holds objects keeps working: the proxy
// and Tamsel pinned themselves.
class PinnedLibraries : public ::testing::TestWithParam<bool> {};

TEST_P(PinnedLibraries, SurviveTheGamesFreeLibrary) {
  bool proxy = GetParam();
  GameFolder folder;
  ASSERT_TRUE(proxy ? folder.deployWithProxy() : folder.deployTamselOnly());
  CaptureRun run = RunGame(folder, proxy ? "load8=d3d8.dll create8 freelib8" : "load8=Tamsel.dll create8 freelib8");
  ASSERT_EQ(0, run.exitCode);
  ASSERT_EQ(3u, run.report.size());
  EXPECT_EQ(0u, run.report[2].find("freelib8 loaded=1 tamsel=1 adapters=")) << run.report[2];
  EXPECT_EQ(std::string::npos, run.report[2].find("adapters=0"));
  ASSERT_EQ("", run.splitError);
  EXPECT_EQ("", CompareRecords(run.records, {Create8Record(), Created(IID_IDirect3D8), Expect(1, 32)}));
}

INSTANTIATE_TEST_SUITE_P(Deployments, PinnedLibraries, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Proxy" : "Tamsel"; });

}  // namespace

namespace {

// Four threads of one game create, call and release Direct3D 8 and 9 objects at once: every
// record reaches the stream whole and every id is announced by its own creation record, so
// the stream splits cleanly with each object's calls sized by its own API.
TEST(CaptureThreads, RecordsStayWholeAndIdsFollowCreationRecords) {
  const int times = startup_calls::RaceObjectsPerThread;
  const size_t calls = startup_calls::RaceCallsPerObject;
  GameFolder folder;
  ASSERT_TRUE(folder.deployWithProxy());
  CaptureRun run = RunGame(folder, "load8=d3d8.dll load9=d3d9.dll race=" + std::to_string(times));
  ASSERT_EQ(0, run.exitCode);
  EXPECT_EQ((std::vector<std::string>{"load8 ok", "load9 ok", "race " + std::to_string(times)}), run.report);
  ASSERT_EQ("", run.splitError);
  // Per object: Direct3DCreate, creation, the calls, Release, destruction.
  const size_t objects = 4 * times;
  ASSERT_EQ(objects * (4 + calls), run.records.size());
  std::vector<size_t> callsSeen(objects + 1, 0);
  std::vector<int> stage(objects + 1, 0);  // what each id has seen so far
  uint32_t created = 0;
  for (size_t i = 0; i < run.records.size(); ++i) {
    const Record& r = run.records[i];
    if (r.id == 0 && (r.code == 8 || r.code == 9)) {
      // Its creation record follows at once: the creation call holds the capture lock.
      ASSERT_LT(i + 1, run.records.size());
      ASSERT_EQ(0u, run.records[i + 1].id);
      ASSERT_EQ(1u, run.records[i + 1].code);
      ++created;
      ASSERT_LE(created, objects);
      stage[created] = 1;
      ++i;
    } else if (r.id == 0 && r.code == 0) {
      uint32_t id;
      std::memcpy(&id, r.payload.data(), 4);
      ASSERT_TRUE(id >= 1 && id <= created && stage[id] == 3) << "destruction of " << id;
      stage[id] = 4;
    } else {
      ASSERT_TRUE(r.id >= 1 && r.id <= created) << "record on " << r.id;
      ASSERT_EQ(1, stage[r.id]) << "code " << r.code << " on " << r.id;
      if (r.code == 34) {
        ++callsSeen[r.id];
      } else {
        ASSERT_EQ(18, r.code) << "on " << r.id;
        ASSERT_EQ(calls, callsSeen[r.id]) << "calls on " << r.id;
        stage[r.id] = 3;
      }
    }
  }
  EXPECT_EQ(objects, created);
}

}  // namespace
