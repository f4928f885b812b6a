// Lifetimes and identity of Direct3D 9 resource intercepts, the records of the common resource
// methods, containers, and pointers that are no intercepts, read back from a real capture.
#include <gtest/gtest.h>
#include <d3d9.h>
#include <algorithm>
#include <cstring>
#include "captured_runs.h"
#include "records/command_codes.h"

namespace {

class ObjectCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Captured().exitCode, 0);
    ASSERT_TRUE(Captured().loaded) << Captured().loadError;
  }
  const CaptureLog& log() const { return Captured().log; }
  const std::vector<Record>& records() const { return log().records(); }

  // The first object of `kind` created after record `from`.
  uint32_t firstCreatedAfter(Kind kind, size_t from) const {
    for (uint32_t id : log().createdIds())
      if (log().kindOf(id) == kind && log().creationOf(id) > from) return id;
    return 0;
  }
  // The index of the first record of the objects scenario: the first SetPriority stands in the
  // middle, so search from the first texture whose AddRef is recorded.
  size_t objectsStart() const { return FindOnKind(log(), Kind::Texture, CmdAddRef); }

  bool logged(const std::string& line) const {
    const std::vector<std::string>& errors = Captured().errors;
    return std::find(errors.begin(), errors.end(), line) != errors.end();
  }
};

std::vector<uint8_t> GuidBytes(const GUID& iid) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&iid);
  return std::vector<uint8_t>(p, p + 16);
}

}  // namespace

TEST_F(ObjectCapture, LastReleaseRecordsReleaseAndThenDestructionInsideTheCall) {
  size_t addRef = objectsStart();
  ASSERT_NE(addRef, CaptureLog::npos);
  uint32_t texture = records()[addRef].id;
  EXPECT_EQ(Captured().reportLine("objects counts"), "objects counts addref=2 release=1 release=0");
  size_t first = log().find(texture, CmdRelease, addRef);
  ASSERT_NE(first, CaptureLog::npos);
  size_t last = log().find(texture, CmdRelease, first + 1);
  ASSERT_NE(last, CaptureLog::npos);
  EXPECT_EQ(log().destructionOf(texture), last + 1);
}

TEST_F(ObjectCapture, ARealLevelOrSurfaceFetchedTwiceIsOneIntercept) {
  EXPECT_EQ(Captured().reportLine("objects levels surface"),
            "objects levels surface=1 face=1 volume=1 beyond=0x8876086c untouched=1");
  // Each getter pair: the first is followed by a creation record, the second by none.
  struct Getter { Kind kind; uint16_t code; } getters[] = {
      {Kind::Texture, CmdGetSurfaceLevel}, {Kind::CubeTexture, CmdGetCubeMapSurface},
      {Kind::VolumeTexture, CmdGetVolumeLevel}, {Kind::Device, CmdGetBackBuffer}};
  const size_t start = objectsStart();
  for (const Getter& g : getters) {
    SCOPED_TRACE(static_cast<int>(g.code));
    size_t first = FindOnKind(log(), g.kind, g.code, start);
    ASSERT_NE(first, CaptureLog::npos);
    size_t second = log().find(records()[first].id, g.code, first + 1);
    ASSERT_NE(second, CaptureLog::npos);
    EXPECT_NE(log().createdAfter(first), 0u);
    EXPECT_EQ(log().createdAfter(second), 0u);
    EXPECT_EQ(records()[first].fields, records()[second].fields);
  }
  // The render target is the back buffer: no new intercept either.
  size_t target = FindOnKind(log(), Kind::Device, CmdGetRenderTarget, start);
  ASSERT_NE(target, CaptureLog::npos);
  EXPECT_EQ(log().createdAfter(target), 0u);
  EXPECT_EQ(Captured().reportLine("objects backbuffer"),
            "objects backbuffer 0x00000000 0x00000000 0x00000000 same=1 target=1 container=0x80004002,0");
}

TEST_F(ObjectCapture, GetDeviceHandsOutTheGamesDeviceAndRecordsOnlyItsOwnCall) {
  EXPECT_EQ(Captured().reportLine("objects getdevice"), "objects getdevice 0x00000000 same=1");
  EXPECT_EQ(Captured().reportLine("objects leveldevice"), "objects leveldevice surface=0x00000000,1 volume=0x00000000,1");
  size_t call = FindOnKind(log(), Kind::VertexBuffer, CmdGetDevice);
  ASSERT_NE(call, CaptureLog::npos);
  EXPECT_TRUE(records()[call].fields.empty());
  // The reference it takes on the device is the capture's own: no AddRef of the device follows,
  // only the game's Release of what it was given.
  ASSERT_LT(call + 1, records().size());
  EXPECT_EQ(records()[call + 1].kind, Kind::Device);
  EXPECT_EQ(records()[call + 1].code, CmdRelease);
}

TEST_F(ObjectCapture, CommonMethodsRecordTheirPayloads) {
  const size_t start = objectsStart();
  size_t priority = FindOnKind(log(), Kind::Texture, CmdSetPriority8, start);
  ASSERT_NE(priority, CaptureLog::npos);
  uint32_t texture = records()[priority].id;
  struct Row { uint16_t code; std::vector<uint32_t> fields; std::vector<uint8_t> bytes; } rows[] = {
      {CmdSetPriority8, {255}, {}},
      {CmdSetPriority32, {256}, {}},
      {CmdGetPriority, {}, {}},
      {CmdGetType, {}, {}},
      {CmdPreLoad, {}, {}},
      {CmdSetLOD, {0}, {}},
      {CmdGetLOD, {}, {}},
      {CmdGetLevelCount, {}, {}},
      {CmdSetAutoGenFilterType, {D3DTEXF_POINT}, {}},
      {CmdGetAutoGenFilterType, {}, {}},
      {CmdGenerateMipSubLevels, {}, {}},
      {CmdAddDirtyRect, {}, {1, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}},
      {CmdAddDirtyRect, {}, std::vector<uint8_t>(16, 0xFF)},
  };
  size_t at = priority;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    at = log().find(texture, row.code, at);
    ASSERT_NE(at, CaptureLog::npos);
    EXPECT_EQ(records()[at].fields, row.fields);
    EXPECT_EQ(records()[at].bytes, row.bytes);
    ++at;
  }
  size_t box = FindOnKind(log(), Kind::VolumeTexture, CmdAddDirtyBox, start);
  ASSERT_NE(box, CaptureLog::npos);
  const int32_t values[6] = {0, 0, 2, 2, 1, 3};
  std::vector<uint8_t> boxBytes(24);
  std::memcpy(boxBytes.data(), values, 24);
  EXPECT_EQ(records()[box].bytes, boxBytes);
  size_t levelDesc = log().find(texture, CmdGetLevelDesc, priority);
  ASSERT_NE(levelDesc, CaptureLog::npos);
  EXPECT_EQ(records()[levelDesc].fields, (std::vector<uint32_t>{0}));
  size_t cubeDirty = FindOnKind(log(), Kind::CubeTexture, CmdAddDirtyRect, start);
  ASSERT_NE(cubeDirty, CaptureLog::npos);
  EXPECT_EQ(records()[cubeDirty].fields, (std::vector<uint32_t>{D3DCUBEMAP_FACE_POSITIVE_Z}));
  EXPECT_EQ(records()[cubeDirty].bytes, rows[11].bytes);
  EXPECT_EQ(Captured().reportLine("objects dc"), "objects dc get=0x00000000 release=0x00000000");
  size_t getDC = FindOnKind(log(), Kind::Surface, CmdGetDC, start);
  ASSERT_NE(getDC, CaptureLog::npos);
  EXPECT_EQ(log().find(records()[getDC].id, CmdReleaseDC, getDC), getDC + 1);
  EXPECT_NE(FindOnKind(log(), Kind::VertexBuffer, CmdGetDesc, start), CaptureLog::npos);
  // A surface of Direct3D 9 has the priority group too.
  size_t surfacePriority = FindOnKind(log(), Kind::Surface, CmdSetPriority8, start);
  ASSERT_NE(surfacePriority, CaptureLog::npos);
  EXPECT_EQ(records()[surfacePriority].fields, (std::vector<uint32_t>{7}));
  // The game's private data reaches the real buffer past the capture's own.
  EXPECT_EQ(Captured().reportLine("objects privatedata"),
            "objects privatedata set=0x00000000 get=0x00000000 value=1 free=0x00000000 gone=0x88760866");
}

TEST_F(ObjectCapture, QueriesAreRecordedWithTheirIdentifierAndAnsweredByTheIntercept) {
  const struct { const char* name; const char* expected; } answers[] = {
      {"texture-unknown", "0x00000000 same=1"},  {"texture-texture", "0x00000000 same=1"},
      {"texture-base", "0x00000000 same=1"},     {"texture-surface", "0x80004002 same=0"},
      {"texture-resource", "0x00000000 same=1"},
      {"surface-surface", "0x00000000 same=1"},  {"surface-resource", "0x00000000 same=1"},
      {"surface-texture", "0x80004002 same=0"},  {"buffer-buffer", "0x00000000 same=1"},
      {"buffer-resource", "0x00000000 same=1"},  {"buffer-index", "0x80004002 same=0"},
      {"volume-volume", "0x00000000 same=1"},    {"volume-surface", "0x80004002 same=0"},
      {"volume-resource", "0x80004002 same=0"},
  };
  for (const auto& a : answers)
    EXPECT_EQ(Captured().reportLine(std::string("objects query ") + a.name + " "),
              std::string("objects query ") + a.name + " " + a.expected);
  // On the surface: its two successful and one failed query, each with the 16 identifier bytes.
  size_t first = FindOnKind(log(), Kind::Surface, CmdQueryInterface, objectsStart());
  ASSERT_NE(first, CaptureLog::npos);
  std::vector<std::vector<uint8_t>> asked;
  for (const Record& r : log().on(records()[first].id))
    if (r.code == CmdQueryInterface) asked.push_back(r.bytes);
  std::vector<std::vector<uint8_t>> expected = {GuidBytes(IID_IDirect3DSurface9), GuidBytes(IID_IDirect3DResource9),
                                                GuidBytes(IID_IDirect3DTexture9)};
  EXPECT_EQ(asked, expected);
}

TEST_F(ObjectCapture, ContainersComeBackAsInterceptsAndUnknownIdentifiersAreLogged) {
  EXPECT_EQ(Captured().reportLine("objects containers"),
            "objects containers texture=0x00000000,1 base=0x00000000,1 cube=0x00000000,1 volume=0x00000000,1 "
            "volumebase=0x00000000,1 wrong=0x80004002,0");
  EXPECT_TRUE(logged("Unknown REFIID passed to Surf9::GetContainer()"));
  EXPECT_TRUE(logged("Unknown REFIID passed to Vol9::GetContainer()"));
  // Recorded with the identifier asked for.
  size_t call = FindOnKind(log(), Kind::Volume, CmdGetContainer, objectsStart());
  ASSERT_NE(call, CaptureLog::npos);
  EXPECT_EQ(records()[call].bytes, GuidBytes(IID_IDirect3DVolumeTexture9));
}

TEST_F(ObjectCapture, AResourceTheDeviceStillUsesDiesWhenTheRuntimeLetsItGo) {
  EXPECT_EQ(Captured().reportLine("objects bound"), "objects bound release=0");
  // The texture set on stage 0 and released: its destruction follows the SetTexture that unbinds it.
  const size_t start = objectsStart();
  for (size_t set = FindOnKind(log(), Kind::Device, CmdSetTexture, start); set != CaptureLog::npos;
       set = FindOnKind(log(), Kind::Device, CmdSetTexture, set + 1)) {
    const Record& bind = records()[set];
    if (bind.fields.size() != 2 || bind.fields[1] == 0) continue;
    uint32_t texture = bind.fields[1];
    size_t release = log().find(texture, CmdRelease, set);
    ASSERT_NE(release, CaptureLog::npos);
    size_t unbind = FindOnKind(log(), Kind::Device, CmdSetTexture, set + 1);
    ASSERT_NE(unbind, CaptureLog::npos);
    EXPECT_LT(release, unbind);
    EXPECT_EQ(records()[unbind].fields, (std::vector<uint32_t>{0, 0}));
    EXPECT_GT(log().destructionOf(texture), unbind);
    return;
  }
  ADD_FAILURE() << "no SetTexture with a texture";
}

// GetTexture hands back the intercept that was set, so passing it on records its id, and the
// game's release of the fetched reference is recorded on it too.
TEST_F(ObjectCapture, GetTextureHandsBackTheTextureThatWasSet) {
  EXPECT_EQ(Captured().reportLine("objects fetched"), "objects fetched set=0x00000000 same=1,1");
  EXPECT_FALSE(logged("D3DDev9::SetTexture: Unable to getBaseTexture of pSourceSurface"));
  EXPECT_FALSE(logged("D3DDev9::GetTexture: Unimplemented"));
  const size_t get = FindOnKind(log(), Kind::Device, CmdGetTexture, objectsStart());
  ASSERT_NE(get, CaptureLog::npos);
  const size_t set = FindOnKind(log(), Kind::Device, CmdSetTexture, get);
  ASSERT_NE(set, CaptureLog::npos);
  ASSERT_EQ(records()[set].fields.size(), 2u);
  const uint32_t texture = records()[set].fields[1];
  EXPECT_EQ(records()[set].fields[0], 1u);
  EXPECT_EQ(log().kindOf(texture), Kind::Texture);
  // Both fetched references and the game's own go back through the intercept.
  size_t releases = 0;
  for (size_t at = log().find(texture, CmdRelease, get); at != CaptureLog::npos;
       at = log().find(texture, CmdRelease, at + 1))
    ++releases;
  EXPECT_EQ(releases, 3u);
  EXPECT_NE(log().destructionOf(texture), CaptureLog::npos);
}

TEST_F(ObjectCapture, AResourceOutlivingTheGamesDeviceReferenceHandsOutTheDeviceIntercept) {
  EXPECT_EQ(Captured().reportLine("orphan getdevice"), "orphan getdevice 0x00000000 nonnull=1");
  EXPECT_EQ(Captured().reportLine("orphan buffer"), "orphan buffer release 0");
  // The device intercept lives as long as the real device: nothing is stale, nothing logged.
  EXPECT_FALSE(logged("ResourceIntercept::GetDevice: Device intercept already destroyed"));
  std::vector<uint32_t> devices = log().idsOf(Kind::Device);
  ASSERT_EQ(devices.size(), 1u);
  std::vector<uint32_t> buffers = log().idsOf(Kind::VertexBuffer);
  ASSERT_FALSE(buffers.empty());
  // The orphan buffer's GetDevice lies behind the device's destruction, and the buffer dies last.
  size_t deviceGone = log().destructionOf(devices[0]);
  size_t getDevice = log().find(buffers.back(), CmdGetDevice);
  ASSERT_NE(deviceGone, CaptureLog::npos);
  ASSERT_NE(getDevice, CaptureLog::npos);
  EXPECT_LT(deviceGone, getDevice);
  EXPECT_GT(log().destructionOf(buffers.back()), getDevice);
}

TEST_F(ObjectCapture, EveryObjectDiesWithItsRealObjectOnce) {
  // The game releases everything it made or fetched: every intercept's destruction record is
  // written once, after its creation, and no record names it afterwards.
  for (uint32_t id : log().createdIds()) {
    SCOPED_TRACE(id);
    size_t created = log().creationOf(id), destroyed = log().destructionOf(id);
    ASSERT_NE(destroyed, CaptureLog::npos);
    EXPECT_GT(destroyed, created);
    size_t destructions = 0;
    for (size_t i = created; i < records().size(); ++i) {
      const Record& r = records()[i];
      if (r.id == 0 && r.code == GlobalCmdDestroyObject && r.fields == std::vector<uint32_t>{id}) ++destructions;
      if (i > destroyed) {
        EXPECT_NE(r.id, id) << "record " << i;
      }
    }
    EXPECT_EQ(destructions, 1u);
  }
}
