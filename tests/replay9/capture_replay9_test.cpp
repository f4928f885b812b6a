// Captures that the real capture library made of the project's Direct3D 9 test programs,
// replayed inside the test process on Wine's real Direct3D 9: each presented picture of the
// replay is read back from the real back buffer and compared pixel for pixel (by hash) with the
// picture the game itself read back before the same Present, with and without capture.
#include <d3d9.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>
#include "back_buffer_reader.h"
#include "buffer9_replay.h"
#include "device9_replay.h"
#include "direct3d9_replay.h"
#include "game_captures9.h"
#include "listed_objects.h"
#include "picture_api9.h"
#include "replay9_run.h"
#include "shader9_replay.h"
#include "state_block9_replay.h"
#include "surface9_replay.h"
#include "test_files.h"
#include "test_process.h"
#include "texture9_replay.h"
#include "vendor_format_replay.h"
#include "vertex_declaration9_replay.h"

namespace {

constexpr int GameFrames = 8;
constexpr uint32_t DeviceId = 2;  // after the top object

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
    BackBufferReader<PictureApi9> reader;  // its surface holds the real device until it goes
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

// The texel scenario locks a level beyond its texture's levels, which the runtime refused at
// capture and the game went past: the replay goes past it too, and every later unlock reads its
// own texels.
TEST(CapturedGame9Replay, ALockBeyondTheLevelsEndsNothing) {
  TempFolder folder("resources9_texels");
  ASSERT_EQ(CaptureResources9Game(folder.path(), "texels"), 0);
  Replay9Run run(folder.path());
  ASSERT_TRUE(run.opened());
  EXPECT_EQ(run.runToEnd(), 0);
  EXPECT_TRUE(run.consumed(COMMAND_STREAM));
  EXPECT_TRUE(run.consumed(TEXTURE_STREAM));
}

// Textures in formats outside the texel table keep what their new memory held
// (vendor_format_replay.h).
TEST(CapturedGame9Replay, TexturesOutsideTheTexelTableKeepTheirNewMemory) {
  TempFolder folder("resources9_vendor");
  ASSERT_EQ(CaptureResources9Game(folder.path(), "vendorformats"), 0);
  vendor_formats::ExpectNewMemoryOutsideTheTexelTable<Replay9Run, Texture9Replay>(folder.path());
}

// Whether a replay object is of the kind that a creation record's interface announces.
bool ReplaysInterface(ReplayObject* object, const std::string& iid) {
  if (iid == ListedIid(IID_IDirect3D9)) return dynamic_cast<Direct3D9Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DDevice9)) return dynamic_cast<Device9Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DTexture9)) return dynamic_cast<Texture9Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DCubeTexture9)) return dynamic_cast<CubeTexture9Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DVolumeTexture9)) return dynamic_cast<VolumeTexture9Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DSurface9)) return dynamic_cast<Surface9Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DVolume9)) return dynamic_cast<Volume9Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DVertexBuffer9)) return dynamic_cast<VertexBuffer9Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DIndexBuffer9)) return dynamic_cast<IndexBuffer9Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DVertexShader9)) return dynamic_cast<VertexShader9Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DPixelShader9)) return dynamic_cast<PixelShader9Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DVertexDeclaration9))
    return dynamic_cast<VertexDeclaration9Replay*>(object) != nullptr;
  if (iid == ListedIid(IID_IDirect3DStateBlock9)) return dynamic_cast<StateBlock9Replay*>(object) != nullptr;
  return false;
}

// A game that probes (devices on an adapter that does not exist and with too many back buffers,
// every kind of resource in a format or pool that does not work, shaders of tokens that are
// none, state blocks of no type and without a beginning, levels and back buffers past the last)
// before and between its real calls, captured through Pashet: the calls that failed at capture
// fail again here and end nothing, take no id, and the replay draws the game's pictures with
// every object under the id and of the kind that Drimmon's listing gives it.
TEST(ProbingGame9Replay, CallsThatFailedAtCaptureTakeNoIdAndEndNothing) {
  TempFolder captured("probe9_captured"), plain("probe9_plain");
  ASSERT_EQ(CaptureProbingReplay9Game(captured.path(), GameFrames), 0) << "probes not refused: see probes.txt";
  ASSERT_EQ(RunReplay9GameUncaptured(plain.path(), GameFrames), 0);
  const std::vector<uint32_t> drawn = ReadFrameHashes(captured.path());
  ASSERT_EQ(drawn.size(), static_cast<size_t>(GameFrames));
  EXPECT_EQ(drawn, ReadFrameHashes(plain.path())) << "the probing game draws the plain game's pictures";

  std::string listing;
  ASSERT_EQ(RunAndCollect(ExecutableFolder() + "\\Drimmon.exe", "", captured.path(), &listing), 0);
  EXPECT_EQ(listing.find("Error during stream playback"), std::string::npos);
  const std::map<uint32_t, std::string> listed = ListedObjects(listing);
  ASSERT_FALSE(listed.empty());

  Replay9Run run(captured.path());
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
    BackBufferReader<PictureApi9> reader;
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
  EXPECT_EQ(replayed, drawn);
}

}  // namespace
