// A VB8 over a stand-in runtime buffer, with the capture's streams open in a temporary folder:
// the intercept dies with its real buffer even when the runtime refuses the private-data link,
// and a failed real lock captures nothing.
#include <gtest/gtest.h>
#include <windows.h>
#include "capture_log.h"
#include "capture_state.h"
#include "d3d8/vertex_buffer8_intercept.h"
#include "fake_buffer8.h"
#include "game_run.h"
#include "records/command_codes.h"

namespace {

// An owner for the intercept: GetDevice is not called here.
class NoDevice : public InterceptBase {
 public:
  NoDevice() : InterceptBase(IID_IDirect3DDevice8) {}
  ULONG internalAddRef() override { return 1; }
  ULONG internalRelease() override { return 1; }
};

class BufferLink : public ::testing::Test {
 protected:
  void SetUp() override {
    GetCurrentDirectoryA(MAX_PATH, previous_);
    SetCurrentDirectoryA(folder_.folder().c_str());
    for (int i = 0; i < 3; ++i) CaptureStreams[i] = OpenStream(CaptureStreamNames[i], CaptureStreamFlags[i]);
    ASSERT_TRUE(CaptureOn());
  }
  void TearDown() override {
    CloseCaptureStreams();
    SetCurrentDirectoryA(previous_);
  }
  // Closes the streams and reads back what this test recorded from object `firstId` on.
  CaptureLog finish(uint32_t firstId) {
    CloseCaptureStreams();
    CaptureLog log;
    std::string error;
    EXPECT_TRUE(log.load(folder_.folder(), &error, firstId)) << error;
    return log;
  }
  Owner8 owner() { return Owner8{&device_, nullptr}; }

  GameRun folder_;  // only its temporary folder
  char previous_[MAX_PATH] = {};
  NoDevice device_;
};

}  // namespace

TEST_F(BufferLink, RefusedLinkStillLetsTheInterceptDieWithItsBuffer) {
  FakeVertexBuffer8 real(64);
  real.refuseLink = true;
  VB8* buffer = new VB8(&real, owner(), 64);
  const uint32_t id = buffer->objectId();
  EXPECT_EQ(buffer->AddRef(), 2u);
  EXPECT_EQ(buffer->Release(), 1u);
  EXPECT_EQ(buffer->Release(), 0u);  // the intercept is gone from here on
  EXPECT_TRUE(real.dead);
  CaptureLog log = finish(id);
  ASSERT_EQ(log.records().size(), 5u);
  EXPECT_EQ(log.records()[0].code, GlobalCmdCreateObject);
  EXPECT_EQ(log.records()[3].code, CmdRelease);
  EXPECT_EQ(log.records()[4].code, GlobalCmdDestroyObject);
  EXPECT_EQ(log.records()[4].fields, (std::vector<uint32_t>{id}));
  EXPECT_EQ(folder_.lines("rbq_errors.txt"),
            (std::vector<std::string>{"ResourceIntercept::ResourceIntercept: Unable to SetPrivateData of PrivateDataLink"}));
}

TEST_F(BufferLink, LinkedInterceptDiesWhenTheRuntimeLetsItsBufferGo) {
  FakeVertexBuffer8 real(64);
  VB8* buffer = new VB8(&real, owner(), 64);
  const uint32_t id = buffer->objectId();
  EXPECT_EQ(FindVertexBuffer8(&real), buffer) << "the link leads from the real buffer to its intercept";
  EXPECT_EQ(buffer->Release(), 0u);
  CaptureLog log = finish(id);
  ASSERT_EQ(log.records().size(), 3u);
  EXPECT_EQ(log.records()[1].code, CmdRelease);
  EXPECT_EQ(log.destructionOf(id), 2u);
  EXPECT_TRUE(folder_.lines("rbq_errors.txt").empty());
}

TEST_F(BufferLink, FailedRealLockLeavesThePointerAndItsUnlockCapturesNothing) {
  FakeVertexBuffer8 real(64);
  real.lockResult = D3DERR_INVALIDCALL;
  VB8* buffer = new VB8(&real, owner(), 64);
  const uint32_t id = buffer->objectId();
  BYTE* data = reinterpret_cast<BYTE*>(0x1234);
  EXPECT_EQ(buffer->Lock(0, 16, &data, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(data, reinterpret_cast<BYTE*>(0x1234)) << "the game keeps what the runtime left";
  EXPECT_EQ(buffer->Unlock(), D3D_OK);
  // A later good lock still works and is captured whole.
  real.lockResult = D3D_OK;
  ASSERT_EQ(buffer->Lock(8, 8, &data, 0), D3D_OK);
  EXPECT_EQ(data, real.memory.data() + 8) << "the game writes the real buffer";
  std::memset(data, 0x5A, 8);
  buffer->Unlock();
  EXPECT_EQ(real.memory[8], 0x5A);
  EXPECT_EQ(real.memory[16], 0);
  buffer->Release();
  CaptureLog log = finish(id);
  std::vector<Record> unlocks;
  for (const Record& r : log.on(id))
    if (r.code == CmdUnlock) unlocks.push_back(r);
  ASSERT_EQ(unlocks.size(), 2u);
  EXPECT_EQ(unlocks[0].fields, (std::vector<uint32_t>{0, 0}));
  EXPECT_EQ(unlocks[1].fields, (std::vector<uint32_t>{0, 8}));
  EXPECT_EQ(unlocks[1].bulk, std::vector<uint8_t>(8, 0x5A));
}
