// Captures that the real capture library made of the project's test programs, replayed inside
// the test process on Wine's real Direct3D 8: each presented picture of the replay is read back
// from the real back buffer and compared pixel for pixel (by hash) with the picture the game
// itself read back before the same Present, with and without capture.
#include <d3d8.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>
#include "back_buffer_reader.h"
#include "buffer8_replay.h"
#include "capture_games.h"
#include "capture_writer.h"
#include "device8_replay.h"
#include "direct3d8_replay.h"
#include "listed_objects.h"
#include "picture_api8.h"
#include "replay_run.h"
#include "surface8_replay.h"
#include "test_process.h"
#include "texture8_replay.h"
#include "vendor_format_replay.h"

namespace {

constexpr int GameFrames = 8;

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
    BackBufferReader<PictureApi8> reader;  // its surface holds the real device until it goes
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

// Textures in formats outside the texel table keep what their new memory held
// (vendor_format_replay.h).
TEST(CapturedGameReplay, TexturesOutsideTheTexelTableKeepTheirNewMemory) {
  TempFolder folder("resources8_vendor");
  ASSERT_EQ(CaptureResourcesGame(folder.path(), "vendorformats"), 0);
  vendor_formats::ExpectNewMemoryOutsideTheTexelTable<ReplayRun, Texture8Replay>(folder.path());
}

// Whether a replay object is of the kind that a creation record's interface announces.
bool ReplaysInterface(ReplayObject* object, const std::string& iid) {
  if (iid == ListedIid(IID_IDirect3D8)) return dynamic_cast<Direct3D8Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DDevice8)) return dynamic_cast<Device8Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DTexture8)) return dynamic_cast<Texture8Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DCubeTexture8)) return dynamic_cast<CubeTexture8Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DVolumeTexture8)) return dynamic_cast<VolumeTexture8Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DSurface8)) return dynamic_cast<Surface8Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DVolume8)) return dynamic_cast<Volume8Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DVertexBuffer8)) return dynamic_cast<VertexBuffer8Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DIndexBuffer8)) return dynamic_cast<IndexBuffer8Replay*>(object) != nullptr;
  return false;
}

// A game that probes (devices on an adapter that does not exist and with too many back buffers,
// every kind of resource in a format that does not exist, levels and back buffers past the
// last) before and between its real calls, captured through Pashet: the calls that failed at
// capture fail again here and end nothing, take no id, and the replay draws the game's pictures
// with every object under the id and of the kind that Drimmon's listing gives it.
TEST(ProbingGameReplay, CallsThatFailedAtCaptureTakeNoIdAndEndNothing) {
  TempFolder captured("probe8_captured"), plain("probe8_plain");
  ASSERT_EQ(CaptureProbingGame(captured.path(), GameFrames), 0) << "probes not refused: see probes.txt";
  ASSERT_EQ(RunReplayGameUncaptured(plain.path(), GameFrames), 0);
  const std::vector<uint32_t> drawn = ReadFrameHashes(captured.path());
  ASSERT_EQ(drawn.size(), static_cast<size_t>(GameFrames));
  EXPECT_EQ(drawn, ReadFrameHashes(plain.path())) << "the probing game draws the plain game's pictures";

  std::string listing;
  ASSERT_EQ(RunAndCollect(BinFolder() + "\\Drimmon.exe", "", captured.path(), &listing), 0);
  EXPECT_EQ(listing.find("Error during stream playback"), std::string::npos);
  const std::map<uint32_t, std::string> listed = ListedObjects(listing);
  ASSERT_FALSE(listed.empty());

  ReplayRun run(captured.path());
  ASSERT_TRUE(run.opened());
  std::vector<uint32_t> replayed;
  auto kindsAgree = [&] {
    for (uint32_t id = 1; id < run.table().nextId(); ++id) {
      ReplayObject* object = run.table().getObject(id);
      if (!object) continue;
      auto found = listed.find(id);
      ASSERT_NE(found, listed.end()) << "the replay registered object " << id << ", which the listing never created";
      EXPECT_TRUE(ReplaysInterface(object, found->second)) << "object " << id << " is no " << found->second;
    }
  };
  {
    BackBufferReader<PictureApi8> reader;
    ASSERT_EQ(run.runToEnd([&] {
                kindsAgree();
                replayed.push_back(reader.read(run.device()->real()));
              }),
              0);
  }
  EXPECT_EQ(run.table().nextId(), listed.rbegin()->first + 1) << "as many ids as the listing's creation records";
  EXPECT_TRUE(run.consumed(COMMAND_STREAM));
  EXPECT_TRUE(run.consumed(BUFFER_STREAM));
  EXPECT_TRUE(run.consumed(TEXTURE_STREAM));
  for (uint32_t id = CaptureWriter::Device; id < run.table().nextId(); ++id)
    EXPECT_EQ(run.alive(id), !run.destroyedAtCapture(id)) << "object " << id;
  EXPECT_EQ(replayed, drawn);
}

}  // namespace
