// Every call on the IDirect3D8 and IDirect3D9 intercepts leaves its exact record (read back
// from the real stream file) and gives the game what the real object gives.
#include <gtest/gtest.h>
#include <cstring>
#include "capture_run.h"
#include "startup_calls.h"

using namespace startup_calls;

namespace {

struct ApiCase {
  const char* name;
  bool nine;
  const char* load;      // load and create steps
  const GUID* iid;
  const GUID* deviceIid;
};

const ApiCase Api8 = {"Direct3D8", false, "load8=Tamsel.dll create8", &IID_IDirect3D8, &IID_IDirect3DDevice8};
const ApiCase Api9 = {"Direct3D9", true, "load9=Tamsel.dll create9", &IID_IDirect3D9, &IID_IDirect3DDevice9};

// Turns "refs" into "refs8" or "refs9". The game's report line for a step opens with the same
// word, so the expected lines are built with it too.
std::string Step(const ApiCase& api, const char* step) { return std::string(step) + (api.nine ? "9" : "8"); }

// The records expected at the front of a capture: the create call, then the creation of the
// interface, which has object id 1 in the records that follow.
std::vector<Expect> Start(const ApiCase& api) {
  return {api.nine ? Create9Record() : Create8Record(), Created(*api.iid)};
}

class TopLevelRecords : public ::testing::TestWithParam<ApiCase> {
 protected:
  // EXPECT_TRUE is used because the ASSERT macros return without a value and cannot stand in a
  // function that returns a CaptureRun. After a failed deployment the game is therefore still run.
  CaptureRun capture(const std::string& steps) {
    EXPECT_TRUE(folder_.deployTamselOnly());
    return RunGame(folder_, std::string(GetParam().load) + " " + steps);
  }
  GameFolder folder_;
};

TEST_P(TopLevelRecords, ReferenceCallsAreAnsweredByTheInterceptAndRecorded) {
  const ApiCase& api = GetParam();
  CaptureRun run = capture(Step(api, "refs") + " " + Step(api, "release"));
  ASSERT_EQ(0, run.exitCode);
  ASSERT_EQ(4u, run.report.size());
  // Own count: 1, +1 and +1 for the two answered queries, AddRef 4, Release 3.
  EXPECT_EQ(Step(api, "refs") +
                " unknown=0x00000000 self=1 own=0x00000000 self=1 other=0x80004002 null=1 addref=4 release=3",
            run.report[2]);
  EXPECT_EQ(Step(api, "release") + " count=0", run.report[3]);
  ASSERT_EQ("", run.splitError);
  // The query for the device's IID fails with 0x80004002 and is still recorded, hence three code
  // 16 records. From the count of 3 reported after the first Release, the two returned references
  // lead to 1 and the release step to 0, so Destroyed comes only behind the fourth code 18.
  EXPECT_EQ("", CompareRecords(run.records, Concat(Start(api), {
                                                                  Expect(1, 16).guid(IID_IUnknown),
                                                                  Expect(1, 16).guid(*api.iid),
                                                                  Expect(1, 16).guid(*api.deviceIid),
                                                                  Expect(1, 17),
                                                                  Expect(1, 18),
                                                                  Expect(1, 18),  // the game gives back
                                                                  Expect(1, 18),  // both query references
                                                                  Expect(1, 18),
                                                                  Destroyed(1),
                                                              })));
}

TEST_P(TopLevelRecords, EveryMethodWritesItsPayloadAndForwards) {
  const ApiCase& api = GetParam();
  CaptureRun run = capture(Step(api, "methods"));
  ASSERT_EQ(0, run.exitCode);
  ASSERT_EQ(3u, run.report.size());
  EXPECT_EQ(Step(api, "methods") + " same", run.report[2]);
  ASSERT_EQ("", run.splitError);
  // No Destroyed record is expected at the end, because this run has no release step.
  EXPECT_EQ("", CompareRecords(run.records, Concat(Start(api), api.nine ? TopLevelCallRecords9(1) : TopLevelCallRecords8(1))));
}

TEST_P(TopLevelRecords, RegisterSoftwareDeviceIsLoggedNotRecorded) {
  const ApiCase& api = GetParam();
  CaptureRun run = capture(Step(api, "register"));
  ASSERT_EQ(0, run.exitCode);
  ASSERT_EQ(3u, run.report.size());
  EXPECT_EQ(Step(api, "register") + " hr=0x00000000 same=1", run.report[2]);
  // The log is compared as a whole, so this line must be there once and nothing else with it.
  EXPECT_EQ(std::string(api.nine ? "IDirect3D9" : "IDirect3D8") + "::RegisterSoftwareDevice not supported\r\n",
            run.errorLog);
  ASSERT_EQ("", run.splitError);
  // Only the opening records are expected: the call succeeds for the game but adds nothing to the
  // stream.
  EXPECT_EQ("", CompareRecords(run.records, Start(api)));
}

// A failing CreateDevice is recorded like any call and followed by no creation record; null
// present parameters are recorded as zeros without being read.
TEST_P(TopLevelRecords, FailingCreateDeviceIsRecordedWithoutCreation) {
  const ApiCase& api = GetParam();
  // Each API fails in its own way first: a bad adapter with good parameters on 8, adapter 0 with a
  // bad quality on 9. The null parameters step then follows on both.
  CaptureRun run = capture(api.nine ? "badquality9 nullpp9" : "baddevice8 nullpp8");
  ASSERT_EQ(0, run.exitCode);
  ASSERT_EQ(4u, run.report.size());
  // The runtime's own failure code passes through (which one is the runtime's choice).
  const std::string failedStep = api.nine ? "badquality9" : "baddevice8";
  // A find result of 0 means that the line begins with this text. The leading 8 is the top hex
  // digit of a failing HRESULT, so other failure codes of that form pass too.
  EXPECT_EQ(0u, run.report[2].find(failedStep + " hr=0x8")) << run.report[2];
  EXPECT_NE(std::string::npos, run.report[2].find(" null=1 wrapped=0")) << run.report[2];
  // Here the code is fixed for both APIs: 0x8876086c is D3DERR_INVALIDCALL.
  EXPECT_EQ(Step(api, "nullpp") + " hr=0x8876086c null=1 wrapped=0", run.report[3]);
  ASSERT_EQ("", run.splitError);
  Expect failed = api.nine ? CreateDeviceRecord(1, true, 0, &BadQualityPresent)
                           : CreateDeviceRecord(1, false, BadAdapter, &GoodPresent);
  EXPECT_EQ("", CompareRecords(run.records, Concat(Start(api), {failed, CreateDeviceRecord(1, api.nine, 0, nullptr)})));
  EXPECT_EQ("", run.errorLog);
}

// The name from the ApiCase becomes the test's suffix, so it may hold only characters that
// GoogleTest accepts in test names.
INSTANTIATE_TEST_SUITE_P(Apis, TopLevelRecords, ::testing::Values(Api8, Api9),
                         [](const ::testing::TestParamInfo<ApiCase>& info) { return std::string(info.param.name); });

TEST(TopLevelRecordsTest, Direct3D8CreateDeviceWrapsTheDeviceAndWritesItsCreationAndTimers) {
  GameFolder folder;
  ASSERT_TRUE(folder.deployTamselOnly());
  CaptureRun run = RunGame(folder, "load8=Tamsel.dll create8 device8 releasedevice8 release8");
  ASSERT_EQ(0, run.exitCode);
  EXPECT_EQ((std::vector<std::string>{"load8 ok", "create8 null=0 wrapped=1", "device8 hr=0x00000000 null=0 wrapped=1",
                                      "releasedevice8 count=0", "release8 count=0"}),
            run.report);
  ASSERT_EQ("", run.splitError);
  // The device gets object id 2. Its creation is followed by two records on object 0 with 8 bytes
  // each, whose values change by machine or run and are left open here. Each object's last Release
  // comes directly before its Destroyed, the device's before the interface's.
  EXPECT_EQ("", CompareRecords(run.records, Concat(Start(Api8), {
                                                                   CreateDeviceRecord(1, false, 0, &GoodPresent),
                                                                   Created(IID_IDirect3DDevice8),
                                                                   Expect(0, 2).anyBytes(8),
                                                                   Expect(0, 3).anyBytes(8),
                                                                   Expect(2, 18),
                                                                   Destroyed(2),
                                                                   Expect(1, 18),
                                                                   Destroyed(1),
                                                               })));
  // The performance counter frequency is fixed at system start and the same for all processes, so
  // the value read here must equal the one the game process recorded.
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  // CompareRecords is only under EXPECT, so the test goes on after a mismatch and needs this check
  // before it indexes records[4], the first of the two timer records.
  ASSERT_GE(run.records.size(), 6u);
  uint64_t recorded = 0;
  std::memcpy(&recorded, run.records[4].payload.data(), 8);
  EXPECT_EQ(static_cast<uint64_t>(frequency.QuadPart), recorded);
}

TEST(TopLevelRecordsTest, Direct3D9CreateDeviceIsRecordedAndHandsOutAWorkingDevice) {
  GameFolder folder;
  ASSERT_TRUE(folder.deployTamselOnly());
  CaptureRun run = RunGame(folder, "load9=Tamsel.dll create9 device9 releasedevice9 release9");
  ASSERT_EQ(0, run.exitCode);
  ASSERT_EQ(5u, run.report.size());
  // Only the start of the line is compared, which leaves the value of wrapped open.
  EXPECT_EQ(0u, run.report[2].find("device9 hr=0x00000000 null=0 wrapped=")) << run.report[2];
  EXPECT_EQ("releasedevice9 count=0", run.report[3]);
  EXPECT_EQ("release9 count=0", run.report[4]);
  ASSERT_EQ("", run.splitError);
  // With at least 5 records, index 2 and the last two are distinct. What lies between them is not
  // compared, so the device may add records of its own.
  ASSERT_GE(run.records.size(), 5u);
  EXPECT_EQ("", CreateDeviceRecord(1, true, 0, &GoodPresent).mismatch(run.records[2]));
  EXPECT_EQ("", Expect(1, 18).mismatch(run.records[run.records.size() - 2]));
  EXPECT_EQ("", Destroyed(1).mismatch(run.records.back()));
}

}  // namespace
