// Identity and lifetime of the resource intercepts under Wine's real Direct3D 8, from the
// objects scenario of the test game (see object_scenario.cpp for the creation order).
#include <gtest/gtest.h>
#include <d3d8.h>
#include <cstring>
#include "captured_runs.h"
#include "records/command_codes.h"

namespace {

// Tests over the single shared objects run: they only read its log, report and error file, so
// their order does not matter. Each accessor below names one resource by its place in the creation
// order, and a test compares what the game reported with what the capture recorded on that id.
class ResourceLifetime : public ::testing::Test {
 protected:
  // A fatal assertion here keeps gtest from running the test body, so the bodies may use the log
  // and the accessors without checking the run again.
  void SetUp() override {
    const CapturedRun& run = ObjectRun();
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_TRUE(run.loaded) << run.loadError;
    ids_ = ResourceIds(run.log);
    // The accessors index 0 to 10 unchecked, and one resource more or less in the scenario would
    // shift every name after it. A new resource needs this count, its accessor and the list of
    // kinds changed together.
    ASSERT_EQ(ids_.size(), 11u);
  }
  const CaptureLog& log() const { return ObjectRun().log; }
  // A line the game never wrote comes back as "", so a step that was not reached fails the
  // comparison.
  std::string report(const std::string& prefix) const { return ObjectRun().game.reportLine(prefix); }
  uint32_t device() const { return log().idsOf(Kind::Device).at(0); }

  // In the game's creation order.
  uint32_t countedTexture() const { return ids_[0]; }
  uint32_t askedBuffer() const { return ids_[1]; }
  // Several tests share this texture (queries, priorities, private data, level fetches), so each
  // picks its own codes out of the texture's records instead of comparing the whole list.
  uint32_t queriedTexture() const { return ids_[2]; }
  uint32_t levelSurface() const { return ids_[3]; }
  uint32_t backBuffer() const { return ids_[4]; }
  uint32_t depthStencil() const { return ids_[5]; }
  uint32_t boundTexture() const { return ids_[6]; }
  uint32_t boundBuffer() const { return ids_[7]; }
  uint32_t fetchedTexture() const { return ids_[8]; }
  uint32_t fetchedLevel() const { return ids_[9]; }
  uint32_t orphanTexture() const { return ids_[10]; }

  // Codes of the calls made on one object, in stream order. Creation and destruction are not among
  // them: a destruction is a global record with id 0 that carries the object's id as its first
  // field.
  std::vector<uint16_t> codesOn(uint32_t id) const {
    std::vector<uint16_t> codes;
    for (const Record& r : log().on(id)) codes.push_back(r.code);
    return codes;
  }

  std::vector<uint32_t> ids_;
};

// The 16 bytes of the GUID as they lie in memory, the form in which a record keeps the interface
// id that was asked for.
std::vector<uint8_t> GuidBytes(const GUID& guid) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&guid);
  return std::vector<uint8_t>(p, p + 16);
}

}  // namespace

TEST_F(ResourceLifetime, KindsFollowTheGameCreationOrder) {
  std::vector<Kind> kinds;
  for (uint32_t id : ids_) kinds.push_back(log().kindOf(id));
  std::vector<Kind> expected = {Kind::Texture, Kind::VertexBuffer, Kind::Texture, Kind::Surface, Kind::Surface,
                                Kind::Surface, Kind::Texture, Kind::VertexBuffer, Kind::Texture, Kind::Surface,
                                Kind::Texture};
  EXPECT_EQ(kinds, expected);
}

TEST_F(ResourceLifetime, CountsAreTheRealResourceCountsAndTheLastReleaseDestroysInsideTheCall) {
  EXPECT_EQ(report("counted"), "counted addref=2 release=1 release=0");
  EXPECT_EQ(codesOn(countedTexture()), (std::vector<uint16_t>{CmdAddRef, CmdRelease, CmdRelease}));
  // The inner search finds the first Release, and the outer one starts one record later and so
  // finds the second. The destruction must be the very next record, with no other call between.
  size_t lastRelease = log().find(countedTexture(), CmdRelease, log().find(countedTexture(), CmdRelease) + 1);
  ASSERT_NE(lastRelease, CaptureLog::npos);
  EXPECT_EQ(log().destructionOf(countedTexture()), lastRelease + 1);
}

TEST_F(ResourceLifetime, EveryResourceHasOneCreationAndOneDestruction) {
  for (uint32_t id : ids_) {
    size_t creations = 0, destructions = 0;
    for (const Record& r : log().records()) {
      // Only global records can be destructions, and the test for empty fields protects the read
      // of fields[0] below.
      if (r.id != 0 || r.fields.empty()) continue;
      if (r.code == GlobalCmdDestroyObject && r.fields[0] == id) ++destructions;
    }
    // Adds 1 for each match, so an id created twice gives 2 and fails.
    for (uint32_t other : log().createdIds()) creations += other == id;
    EXPECT_EQ(creations, 1u) << id;
    EXPECT_EQ(destructions, 1u) << "resource " << id;
  }
}

TEST_F(ResourceLifetime, GetDeviceHandsOutTheGamesDeviceWithoutRecordingOnIt) {
  EXPECT_EQ(report("getdevice"), "getdevice hr=0x00000000 same=1 null=0x8876086c");
  // The call with a null out-pointer hands out nothing and leaves no record.
  EXPECT_EQ(codesOn(askedBuffer()), (std::vector<uint16_t>{CmdGetDevice, CmdRelease}));
  // The reference GetDevice took is internal: no AddRef on the device, only the game's Release.
  for (const Record& r : log().on(device())) EXPECT_NE(r.code, CmdAddRef);
}

TEST_F(ResourceLifetime, QueriesAreRecordedAndAnsweredByTheIntercept) {
  // 0x80004002 is E_NOINTERFACE: a texture is no surface, and the out-pointer is null afterwards.
  // The refused query is still recorded, which is why three GUIDs are expected below.
  EXPECT_EQ(report("query"), "query resource=0x00000000 same=1 base=0x00000000 same=1 surface=0x80004002 null=1");
  std::vector<std::vector<uint8_t>> asked;
  for (const Record& r : log().on(queriedTexture()))
    if (r.code == CmdQueryInterface) asked.push_back(r.bytes);
  std::vector<std::vector<uint8_t>> expected = {GuidBytes(IID_IDirect3DResource8), GuidBytes(IID_IDirect3DBaseTexture8),
                                                GuidBytes(IID_IDirect3DSurface8)};
  EXPECT_EQ(asked, expected);
}

TEST_F(ResourceLifetime, PrioritiesTakeTheirWidthAndPrivateDataPassesThrough) {
  // 255 is the largest value that fits the 8-bit record and 256 the first that needs the 32-bit
  // one. SetPriority returns the old value, so the second call reports 255.
  EXPECT_EQ(report("priority"), "priority before=0 previous=255 now=256");
  EXPECT_EQ(report("private"), "private set=0x00000000 get=0x00000000 size=8 same=1 free=0x00000000");
  std::vector<std::pair<uint16_t, std::vector<uint32_t>>> priorities;
  std::vector<uint16_t> privateCodes;
  for (const Record& r : log().on(queriedTexture())) {
    // The range tests rely on the command codes of each group being contiguous and in this order.
    if (r.code >= CmdSetPriority8 && r.code <= CmdGetPriority) priorities.push_back({r.code, r.fields});
    if (r.code >= CmdSetPrivateData && r.code <= CmdFreePrivateData) {
      privateCodes.push_back(r.code);
      EXPECT_TRUE(r.fields.empty() && r.bytes.empty()) << "private data must not be recorded";
    }
  }
  std::vector<std::pair<uint16_t, std::vector<uint32_t>>> expected = {
      {CmdSetPriority8, {255}}, {CmdSetPriority32, {256}}, {CmdGetPriority, {}}};
  EXPECT_EQ(priorities, expected);
  EXPECT_EQ(privateCodes, (std::vector<uint16_t>{CmdSetPrivateData, CmdGetPrivateData, CmdFreePrivateData}));
}

TEST_F(ResourceLifetime, ALevelFetchedTwiceIsOneInterceptWithOneCreationRecord) {
  EXPECT_EQ(report("level same=1"),
            "level same=1 container texture=0x00000000 same=1 device=0x80004002 same=0 base=0x00000000 same=1");
  size_t first = log().find(queriedTexture(), CmdGetSurfaceLevel);
  size_t second = log().find(queriedTexture(), CmdGetSurfaceLevel, first + 1);
  ASSERT_NE(second, CaptureLog::npos);
  // The creation record stands directly behind the call that first handed the level out. The
  // second fetch must not be followed by one.
  EXPECT_EQ(log().creationOf(levelSurface()), first + 1);
  EXPECT_NE(log().records()[second + 1].code, GlobalCmdCreateObject);
}

TEST_F(ResourceLifetime, ContainersAreHandedOutAsIntercepts) {
  std::vector<std::vector<uint8_t>> asked;
  for (const Record& r : log().on(levelSurface()))
    if (r.code == CmdGetContainer) asked.push_back(r.bytes);
  // The device query fails with E_NOINTERFACE, as the level belongs to a texture, yet it is
  // recorded like the two that succeed.
  std::vector<std::vector<uint8_t>> expected = {GuidBytes(IID_IDirect3DTexture8), GuidBytes(IID_IDirect3DDevice8),
                                                GuidBytes(IID_IDirect3DBaseTexture8)};
  EXPECT_EQ(asked, expected);
  // The base-texture interface is no container interface of a surface: logged once.
  std::vector<std::string> errors = ObjectRun().game.lines("rbq_errors.txt");
  // The message concerns the capture only: the same base-texture query succeeded for the game, as
  // the level line of the report shows.
  size_t unknown = 0;
  for (const std::string& line : errors) unknown += line == "Unknown REFIID passed to Surf8::GetContainer()";
  EXPECT_EQ(unknown, 1u);
  EXPECT_EQ(report("backbuffer"), "backbuffer same=1 target=1 depth=1 container=0x00000000 device=1");
}

TEST_F(ResourceLifetime, DeviceSurfacesGetOneInterceptAcrossGetters) {
  // GetBackBuffer twice and GetRenderTarget hand out the same real surface: one creation record,
  // right behind the first getter's record.
  size_t getter = log().find(device(), CmdGetBackBuffer);
  ASSERT_NE(getter, CaptureLog::npos);
  EXPECT_EQ(log().creationOf(backBuffer()), getter + 1);
  size_t again = log().find(device(), CmdGetBackBuffer, getter + 1);
  size_t target = log().find(device(), CmdGetRenderTarget, getter + 1);
  ASSERT_NE(again, CaptureLog::npos);
  ASSERT_NE(target, CaptureLog::npos);
  EXPECT_NE(log().records()[again + 1].code, GlobalCmdCreateObject);
  EXPECT_NE(log().records()[target + 1].code, GlobalCmdCreateObject);
  EXPECT_EQ(log().creationOf(depthStencil()), log().find(device(), CmdGetDepthStencilSurface) + 1);
}

TEST_F(ResourceLifetime, ResourcesTheDeviceStillUsesOutliveTheGamesLastRelease) {
  // Both game releases returned 0 although the device still held the resources.
  EXPECT_EQ(report("bound"), "bound texture=0 buffer=0 unbind=0x00000000 unbind=0x00000000");
  // Released by the game while bound: no destruction until the device lets go.
  size_t textureRelease = log().find(boundTexture(), CmdRelease);
  size_t bufferRelease = log().find(boundBuffer(), CmdRelease);
  ASSERT_NE(textureRelease, CaptureLog::npos);
  ASSERT_NE(bufferRelease, CaptureLog::npos);
  // Searching from the buffer's release skips the calls that bound the two resources, so the
  // matches are the later calls that unbind them.
  size_t unbindTexture = log().find(device(), CmdSetTexture, bufferRelease);
  size_t unbindBuffer = log().find(device(), CmdSetStreamSource32, bufferRelease);
  ASSERT_NE(unbindTexture, CaptureLog::npos);
  ASSERT_NE(unbindBuffer, CaptureLog::npos);
  EXPECT_GT(log().destructionOf(boundTexture()), unbindTexture);
  EXPECT_GT(log().destructionOf(boundBuffer()), unbindBuffer);
}

// GetTexture hands back the intercept that was set: passing it on records its id, its calls are
// recorded on it, and the game's release of the fetched reference too.
TEST_F(ResourceLifetime, GetTextureHandsBackTheTextureThatWasSet) {
  EXPECT_EQ(report("fetched"), "fetched same=1 settexture=0x00000000 level=1");
  for (const std::string& line : ObjectRun().game.lines("rbq_errors.txt")) {
    EXPECT_NE(line, "D3D8Dev::SetTexture: Unable to QueryInterface of pTexture");
    EXPECT_NE(line, "D3D8Dev::GetTexture: Unimplemented");
  }
  const size_t get = log().find(device(), CmdGetTexture);
  ASSERT_NE(get, CaptureLog::npos);
  const size_t set = log().find(device(), CmdSetTexture, get);
  ASSERT_NE(set, CaptureLog::npos);
  // The fields are the stage, 1, and the id of the texture first set, which shows that the fetched
  // pointer was recognised as the same intercept.
  EXPECT_EQ(log().records()[set].fields, (std::vector<uint32_t>{1, fetchedTexture()}));
  EXPECT_NE(log().find(fetchedTexture(), CmdGetSurfaceLevel, get), CaptureLog::npos);
  size_t releases = 0;
  // Starts at the GetTexture call and moves one record past each match, so earlier releases do not
  // count.
  for (size_t at = log().find(fetchedTexture(), CmdRelease, get); at != CaptureLog::npos;
       at = log().find(fetchedTexture(), CmdRelease, at + 1))
    ++releases;
  EXPECT_EQ(releases, 2u) << "the fetched reference and the game's own";
  EXPECT_EQ(log().creationOf(fetchedLevel()) < get, true) << "the level was handed out before, once";
}

TEST_F(ResourceLifetime, AResourceOutlivingTheGamesDeviceReferenceHandsOutTheDeviceIntercept) {
  // The game released the device while the texture lived on: the device intercept lives as long
  // as the real device, which the runtime keeps for the texture, so GetDevice hands it out.
  EXPECT_EQ(report("orphan"), "orphan device=0 getdevice=0x00000000 other=0 usable=0x00000000");
  std::vector<std::string> errors = ObjectRun().game.lines("rbq_errors.txt");
  size_t logged = 0;
  for (const std::string& line : errors) logged += line == "ResourceIntercept::GetDevice: Device intercept already destroyed";
  EXPECT_EQ(logged, 0u);
  size_t deviceGone = log().destructionOf(device());
  size_t asked = log().find(orphanTexture(), CmdGetDevice);
  ASSERT_NE(deviceGone, CaptureLog::npos);
  ASSERT_NE(asked, CaptureLog::npos);
  // The device's destruction record comes before this GetDevice call, although the intercept still
  // answers it. That record therefore does not mean that the intercept object is gone.
  EXPECT_GT(asked, deviceGone);
  EXPECT_NE(log().destructionOf(orphanTexture()), CaptureLog::npos);
}
