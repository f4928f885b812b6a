// Captures that the real capture library made of the project's Direct3D 9 test programs,
// replayed inside the test process on Wine's real Direct3D 9: each presented picture of the
// replay is read back from the real back buffer and compared pixel for pixel (by hash) with the
// picture the game itself read back before the same Present, with and without capture.
#include <d3d9.h>
#include <gtest/gtest.h>

#include "device9_replay.h"
#include "game_captures9.h"
#include "replay9_frames.h"
#include "replay9_run.h"
#include "test_files.h"

namespace {

constexpr int GameFrames = 8;
constexpr uint32_t DeviceId = 2;  // after the top object

// The picture in the back buffer of the replayed device, hashed as the game hashes its own.
class BackBufferReader {
 public:
  ~BackBufferReader() {
    if (copy_) copy_->Release();
  }
  uint32_t read(IDirect3DDevice9* device) {
    if (!copy_ && FAILED(device->CreateOffscreenPlainSurface(replay9::PictureSize, replay9::PictureSize,
                                                             D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy_, nullptr)))
      return 0;
    IDirect3DSurface9* back = nullptr;
    if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back))) return 0;
    HRESULT hr = device->GetRenderTargetData(back, copy_);
    back->Release();
    D3DLOCKED_RECT locked;
    if (FAILED(hr) || FAILED(copy_->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return 0;
    uint32_t hash = replay9::HashPicture(static_cast<const uint8_t*>(locked.pBits), locked.Pitch);
    copy_->UnlockRect();
    return hash;
  }

 private:
  IDirect3DSurface9* copy_ = nullptr;
};

TEST(CapturedGame9Replay, EveryReplayedPictureIsTheOneTheGameDrew) {
  TempFolder captured("game9_captured"), uncaptured("game9_uncaptured");
  ASSERT_EQ(CaptureReplay9Game(captured.path(), GameFrames), 0);
  ASSERT_EQ(RunReplay9GameUncaptured(uncaptured.path(), GameFrames), 0);
  const std::vector<uint32_t> drawn = ReadFrameHashes(captured.path());
  ASSERT_EQ(drawn.size(), static_cast<size_t>(GameFrames));
  EXPECT_EQ(drawn, ReadFrameHashes(uncaptured.path())) << "the capture changed what the game saw";
  for (size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[i - 1]) << "every frame is a new picture";

  std::vector<uint32_t> replayed;
  Replay9Run run(captured.path());
  ASSERT_TRUE(run.opened());
  {
    BackBufferReader reader;  // its surface holds the real device until it goes
    ASSERT_EQ(run.runToEnd([&] { replayed.push_back(reader.read(run.device()->real())); }), 0);
  }
  EXPECT_TRUE(run.consumed(COMMAND_STREAM));
  EXPECT_TRUE(run.consumed(BUFFER_STREAM)) << "every buffer-stream byte went to a call";
  EXPECT_TRUE(run.consumed(TEXTURE_STREAM)) << "every texel went to a lock";
  EXPECT_EQ(replayed, drawn);
}

// The resource game's scenarios of valid calls play to the end of their streams.
TEST(CapturedGame9Replay, ResourceGameScenariosReplayToTheEnd) {
  TempFolder folder("resources9_valid");
  ASSERT_EQ(CaptureResources9Game(folder.path(), "buffers shaders"), 0);
  Replay9Run run(folder.path());
  ASSERT_TRUE(run.opened());
  EXPECT_EQ(run.runToEnd(), 0);
  EXPECT_TRUE(run.consumed(COMMAND_STREAM));
  EXPECT_TRUE(run.consumed(BUFFER_STREAM));
  EXPECT_TRUE(run.consumed(TEXTURE_STREAM));
}

// The texel scenario locks a level beyond its texture's levels, which failed at capture: the
// replay ends there with E_FAIL and touches no lock record.
TEST(CapturedGame9Replay, ALockBeyondTheLevelsEndsPlayback) {
  TempFolder folder("resources9_texels");
  ASSERT_EQ(CaptureResources9Game(folder.path(), "texels"), 0);
  Replay9Run run(folder.path());
  ASSERT_TRUE(run.opened());
  EXPECT_EQ(run.runToEnd(), static_cast<int32_t>(0x80004005u));
  EXPECT_FALSE(run.consumed(COMMAND_STREAM));
}

}  // namespace
