// Captures that the real capture library made of the project's test programs, replayed inside
// the test process on Wine's real Direct3D 8: each presented picture of the replay is read back
// from the real back buffer and compared pixel for pixel (by hash) with the picture the game
// itself read back before the same Present, with and without capture.
#include <d3d8.h>
#include <gtest/gtest.h>

#include "capture_games.h"
#include "capture_writer.h"
#include "device8_replay.h"
#include "replay8_frames.h"
#include "replay_run.h"

namespace {

constexpr int GameFrames = 8;

// The picture in the back buffer of the replayed device, hashed as the game hashes its own.
class BackBufferReader {
 public:
  ~BackBufferReader() {
    if (copy_) copy_->Release();
  }
  uint32_t read(IDirect3DDevice8* device) {
    if (!copy_ &&
        FAILED(device->CreateImageSurface(replay8::PictureSize, replay8::PictureSize, D3DFMT_X8R8G8B8, &copy_)))
      return 0;
    IDirect3DSurface8* back = nullptr;
    if (FAILED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) return 0;
    HRESULT hr = device->CopyRects(back, nullptr, 0, copy_, nullptr);
    back->Release();
    D3DLOCKED_RECT locked;
    if (FAILED(hr) || FAILED(copy_->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return 0;
    uint32_t hash = replay8::HashPicture(static_cast<const uint8_t*>(locked.pBits), locked.Pitch);
    copy_->UnlockRect();
    return hash;
  }

 private:
  IDirect3DSurface8* copy_ = nullptr;
};

TEST(CapturedGameReplay, EveryReplayedPictureIsTheOneTheGameDrew) {
  TempFolder captured("game_captured"), uncaptured("game_uncaptured");
  ASSERT_EQ(CaptureReplayGame(captured.path(), GameFrames), 0);
  ASSERT_EQ(RunReplayGameUncaptured(uncaptured.path(), GameFrames), 0);
  const std::vector<uint32_t> drawn = ReadFrameHashes(captured.path());
  ASSERT_EQ(drawn.size(), static_cast<size_t>(GameFrames));
  EXPECT_EQ(drawn, ReadFrameHashes(uncaptured.path())) << "the capture changed what the game saw";
  for (size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[i - 1]) << "every frame is a new picture";

  std::vector<uint32_t> replayed;
  ReplayRun run(captured.path());
  ASSERT_TRUE(run.opened());
  {
    BackBufferReader reader;  // its surface holds the real device until it goes
    ASSERT_EQ(run.runToEnd([&] { replayed.push_back(reader.read(run.device()->real())); }), 0);
  }
  EXPECT_TRUE(run.consumed(COMMAND_STREAM));
  EXPECT_TRUE(run.consumed(BUFFER_STREAM)) << "every buffer-stream byte went to a call";
  EXPECT_TRUE(run.consumed(TEXTURE_STREAM)) << "every texel went to a lock";
  // The top object stays for the run (its device held it); every other object lives exactly as
  // long as it did at capture.
  for (uint32_t id = CaptureWriter::Device; id < run.table().nextId(); ++id)
    EXPECT_EQ(run.alive(id), !run.destroyedAtCapture(id)) << "object " << id;
  EXPECT_EQ(replayed, drawn);
}

// The sample program and the resource game's buffer scenario play to the end of their streams,
// and their objects live as long as at capture.
TEST(CapturedGameReplay, SampleAndResourceGamesReplayToTheEnd) {
  TempFolder sample("sample8"), buffers("resources8_buffers");
  ASSERT_EQ(CaptureSample8(sample.path(), 12, 3), 0);
  ASSERT_EQ(CaptureResourcesGame(buffers.path(), "buffers"), 0);
  for (const TempFolder* folder : {&sample, &buffers}) {
    ReplayRun run(folder->path());
    int frames = 0;
    EXPECT_EQ(run.runToEnd([&] { ++frames; }), 0) << folder->path();
    EXPECT_TRUE(run.consumed(BUFFER_STREAM)) << folder->path();
    EXPECT_TRUE(run.consumed(TEXTURE_STREAM)) << folder->path();
    if (folder == &sample) {
      EXPECT_EQ(frames, 15);
    }
    for (uint32_t id = CaptureWriter::Device; id < run.table().nextId(); ++id)
      EXPECT_EQ(run.alive(id), !run.destroyedAtCapture(id)) << folder->path() << ": object " << id;
  }
}

}  // namespace
