// Direct3D 9 vertex and pixel shaders, vertex declarations and state blocks under Wine's real
// runtime: creation records behind the creating call, counted references, the queries and own
// methods they record, and destruction at the last release.
#include <gtest/gtest.h>
#include <d3d9.h>
#include <algorithm>
#include "captured_runs.h"
#include "records/command_codes.h"

namespace {

class CountedObjects : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps gtest from running the test body, so the tests can use the log
  // without checking again that it was loaded.
  void SetUp() override {
    ASSERT_EQ(Captured().exitCode, 0);
    ASSERT_TRUE(Captured().loaded) << Captured().loadError;
  }
  const CaptureLog& log() const { return Captured().log; }
  const std::vector<Record>& records() const { return log().records(); }

  // Gives the codes of the records addressed to one object. Creation and destruction are global
  // records under id 0, so they do not show up in this list, and an object's last entry can be its
  // Release.
  std::vector<uint16_t> codesOn(uint32_t id) const {
    std::vector<uint16_t> codes;
    for (const Record& r : log().on(id)) codes.push_back(r.code);
    return codes;
  }
};

// One row drives the same checks for each object class. `own` is the identifier the creation
// record and the first query must carry, `other` is one the object must refuse, and `ownMethods`
// are the calls expected after the common sequence.
struct KindRow {
  const char* name;
  Kind kind;
  // An inclusive range. Shaders can be created under more than one code, while the declaration and
  // the state block have a single one, so there both ends are equal.
  uint16_t firstCreatingCode, lastCreatingCode;
  const GUID* own;
  const GUID* other;
  std::vector<uint16_t> ownMethods;
};

const std::vector<KindRow>& Kinds() {
  static const std::vector<KindRow> rows = {
      {"vs", Kind::VertexShader, CmdCreateVertexShader8, CmdCreateVertexShader32, &IID_IDirect3DVertexShader9,
       &IID_IDirect3DPixelShader9, {CmdGetFunction}},
      {"ps", Kind::PixelShader, CmdCreatePixelShader8, CmdCreatePixelShader32, &IID_IDirect3DPixelShader9,
       &IID_IDirect3DVertexShader9, {CmdGetFunction}},
      {"decl", Kind::Declaration, CmdCreateVertexDeclaration, CmdCreateVertexDeclaration,
       &IID_IDirect3DVertexDeclaration9, &IID_IDirect3DVertexShader9, {CmdGetDeclaration}},
      {"stateblock", Kind::StateBlock, CmdCreateStateBlock, CmdCreateStateBlock, &IID_IDirect3DStateBlock9,
       &IID_IDirect3DVertexDeclaration9, {CmdCapture}},
  };
  return rows;
}

// The 16 bytes as they lie in memory, which is how the identifier is compared with a record's
// bytes. On x86 the first field therefore starts with its low byte.
std::vector<uint8_t> GuidBytes(const GUID& iid) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&iid);
  return std::vector<uint8_t>(p, p + 16);
}

}  // namespace

TEST_F(CountedObjects, TheGameSeesCountsQueriesAndItsDeviceAsWithoutCapture) {
  for (const KindRow& row : Kinds()) {
    // For the first row the prefix is "shaders vs query", and the whole line is compared.
    // 0x80004002 is E_NOINTERFACE. AddRef giving 2 and Release giving 1 show that the earlier
    // query left no reference behind.
    const std::string prefix = std::string("shaders ") + row.name + " query";
    EXPECT_EQ(Captured().reportLine(prefix),
              prefix + "=0x00000000,1 other=0x80004002 device=0x00000000,1 addref=2 release=1");
  }
  EXPECT_EQ(Captured().reportLine("shaders function"), "shaders function vs=1 ps=1");
  EXPECT_EQ(Captured().reportLine("shaders bound"), "shaders bound get=0x00000000 same=1");
}

TEST_F(CountedObjects, CreationRecordsFollowTheCreatingCall) {
  for (const KindRow& row : Kinds()) {
    SCOPED_TRACE(row.name);
    std::vector<uint32_t> ids = log().idsOf(row.kind);
    ASSERT_FALSE(ids.empty());
    const size_t created = log().creationOf(ids[0]);
    // The creating call is read at `created - 1`, which would wrap around for an unsigned 0.
    ASSERT_GT(created, 0u);
    const Record& call = records()[created - 1];
    EXPECT_EQ(call.kind, Kind::Device);
    EXPECT_GE(call.code, row.firstCreatingCode);
    EXPECT_LE(call.code, row.lastCreatingCode);
    EXPECT_EQ(records()[created].bytes, GuidBytes(*row.own));
  }
  // EndStateBlock hands out the second state block.
  std::vector<uint32_t> blocks = log().idsOf(Kind::StateBlock);
  // The loop above looks at the first object of each kind only, so the second block, which comes
  // from a different call, is checked on its own.
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(records()[log().creationOf(blocks[1]) - 1].code, CmdEndStateBlock);
}

TEST_F(CountedObjects, EveryCallOnThemIsRecordedButTheDevicesLookups) {
  // In order: the query for the own identifier and the game's Release of its answer, the failed
  // query for another identifier, GetDevice, AddRef, Release, then the class's own methods; the
  // device's unwrapping of a bound shader leaves no record here.
  const std::vector<uint16_t> common = {CmdQueryInterface, CmdRelease, CmdQueryInterface, CmdGetDevice, CmdAddRef,
                                        CmdRelease};
  for (const KindRow& row : Kinds()) {
    SCOPED_TRACE(row.name);
    uint32_t id = log().idsOf(row.kind)[0];
    std::vector<uint16_t> codes = codesOn(id);
    // Must hold before the prefix is cut out below, since `begin() + common.size()` would
    // otherwise pass the end.
    ASSERT_GE(codes.size(), common.size());
    EXPECT_EQ(std::vector<uint16_t>(codes.begin(), codes.begin() + common.size()), common);
    std::vector<Record> on = log().on(id);
    // The indices follow `common`: 0 and 2 are the two queries, each carrying the identifier asked
    // for, and 3 is GetDevice, which has no fields.
    EXPECT_EQ(on[0].bytes, GuidBytes(*row.own));
    EXPECT_EQ(on[2].bytes, GuidBytes(*row.other));
    EXPECT_TRUE(on[3].fields.empty());
    // The class's own methods are searched behind the six common codes. Their order among
    // themselves is not checked.
    for (uint16_t method : row.ownMethods)
      EXPECT_NE(std::find(codes.begin() + common.size(), codes.end(), method), codes.end()) << method;
    EXPECT_EQ(codes.back(), CmdRelease);
  }
  std::vector<uint32_t> blocks = log().idsOf(Kind::StateBlock);
  ASSERT_EQ(blocks.size(), 2u);
  // An exact comparison: any further call recorded on the second block would fail it.
  EXPECT_EQ(codesOn(blocks[1]), (std::vector<uint16_t>{CmdApply, CmdRelease}));
}

TEST_F(CountedObjects, TheLastReleaseDestroysTheIntercept) {
  for (const KindRow& row : Kinds()) {
    SCOPED_TRACE(row.name);
    for (uint32_t id : log().idsOf(row.kind)) {
      // The scan overwrites this on each match and so ends on the last Release. It stays npos if
      // the object was never released.
      size_t lastRelease = CaptureLog::npos;
      for (size_t i = 0; i < records().size(); ++i)
        if (records()[i].id == id && records()[i].code == CmdRelease) lastRelease = i;
      ASSERT_NE(lastRelease, CaptureLog::npos);
      // Destruction has to be the very next record in the whole log, not just the next one about
      // this object: a last Release at record 40 requires it at 41.
      EXPECT_EQ(log().destructionOf(id), lastRelease + 1);
    }
  }
}

TEST_F(CountedObjects, ABoundShaderOutlivesTheGamesRelease) {
  // SetVertexShader(vs), the game's Release of its only reference, GetVertexShader, then
  // SetVertexShader(null): the intercept lives on through the device's binding.
  const uint32_t vs = log().idsOf(Kind::VertexShader)[0];
  size_t set = FindOnKind(log(), Kind::Device, CmdSetVertexShader);
  ASSERT_NE(set, CaptureLog::npos);
  EXPECT_EQ(records()[set].fields, (std::vector<uint32_t>{vs}));
  size_t release = log().find(vs, CmdRelease, set);
  // Starting at `set + 1` keeps the search from finding the binding call itself again.
  size_t unbind = FindOnKind(log(), Kind::Device, CmdSetVertexShader, set + 1);
  ASSERT_NE(release, CaptureLog::npos);
  ASSERT_NE(unbind, CaptureLog::npos);
  // A null pointer is recorded as id 0.
  EXPECT_EQ(records()[unbind].fields, (std::vector<uint32_t>{0}));
  EXPECT_LT(release, unbind);
  EXPECT_GT(log().destructionOf(vs), unbind);
}

TEST_F(CountedObjects, ShaderTokensAndElementsTravelInTheBufferStream) {
  size_t vs = FindOnKind(log(), Kind::Device, CmdCreateVertexShader8);
  size_t ps = FindOnKind(log(), Kind::Device, CmdCreatePixelShader8);
  size_t decl = FindOnKind(log(), Kind::Device, CmdCreateVertexDeclaration);
  ASSERT_NE(vs, CaptureLog::npos);
  ASSERT_NE(ps, CaptureLog::npos);
  ASSERT_NE(decl, CaptureLog::npos);
  for (size_t at : {vs, ps}) {
    const Record& r = records()[at];
    ASSERT_EQ(r.fields.size(), 1u);
    // The single field counts tokens of four bytes, so 10 tokens would need 40 bytes of bulk data.
    EXPECT_EQ(r.bulk.size(), r.fields[0] * 4u);
    ASSERT_GE(r.bulk.size(), 4u);
    // The end token 0x0000FFFF in little-endian order. The size check above makes stepping back
    // four bytes from the end valid.
    const uint8_t end[4] = {0xFF, 0xFF, 0x00, 0x00};  // D3DSIO_END
    EXPECT_TRUE(std::equal(end, end + 4, r.bulk.end() - 4));
  }
  // A D3DVERTEXELEMENT9 takes 8 bytes, so the recorded count of 3 goes with 3 * 8 = 24 bytes of
  // bulk data.
  EXPECT_EQ(records()[decl].fields, (std::vector<uint32_t>{3}));
  EXPECT_EQ(records()[decl].bulk.size(), 24u);
}

TEST_F(CountedObjects, ObjectsOfAnotherDeviceAreLoggedRecordedAsZeroAndPassedOn) {
  EXPECT_EQ(Captured().reportLine("shaders foreign"),
            "shaders foreign set=0x00000000,0x00000000,0x00000000 back=1,1,1");
  // A foreign object is recorded as 0, just like null, so the error log is what tells the two
  // apart. std::find compares whole lines, so a change in a message's wording fails here.
  const std::vector<std::string>& errors = Captured().errors;
  for (const char* line : {"D3DDev9::SetVertexShader: Unable to getShader of pShader",
                           "D3DDev9::SetPixelShader: Unable to getShader of pShader",
                           "D3DDev9::SetVertexDeclaration: Unable to getDecl of pDecl"})
    EXPECT_NE(std::find(errors.begin(), errors.end(), line), errors.end()) << line;
  // The pixel shader and the declaration are only ever set from the other device and to null.
  for (uint16_t code : {CmdSetPixelShader, CmdSetVertexDeclaration}) {
    size_t set = FindOnKind(log(), Kind::Device, code);
    ASSERT_NE(set, CaptureLog::npos) << code;
    EXPECT_EQ(records()[set].fields, (std::vector<uint32_t>{0})) << code;
  }
}
