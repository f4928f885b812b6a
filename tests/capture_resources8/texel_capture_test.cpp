// Texel capture of textures, cube textures, volume textures, surfaces and volumes under Wine's
// real Direct3D 8: the texture stream holds exactly the locked regions in transfer order, the
// lock and unlock records carry the game's arguments, and the real resources hold what the
// game wrote.
#include <gtest/gtest.h>
#include <cstring>
#include "captured_runs.h"
#include "records/command_codes.h"
#include "resources8_cases.h"

using namespace resources8;

namespace {

class TexelCapture : public TransferRunTest {};

// The object each case locks, found by the creation order of the game.
std::vector<uint32_t> LockTargets(const CaptureLog& log) {
  std::vector<uint32_t> ids = ResourceIds(log), targets;
  size_t next = 0;
  for (const TexelCase& c : TexelCases()) {
    if (c.target == Target::LevelSurface || c.target == Target::LevelVolume) ++next;  // the texture first
    targets.push_back(next < ids.size() ? ids[next] : 0);
    ++next;
  }
  return targets;
}

std::vector<uint8_t> ExpectedRegionRecord(const TexelCase& c) {
  bool box = c.target == Target::VolumeTexture || c.target == Target::LevelVolume;
  std::vector<uint8_t> bytes(box ? 24 : 16, 0xFF);
  if (!c.whole) {
    int32_t values[6] = {c.left, c.top, c.right, c.bottom, c.front, c.back};
    std::memcpy(bytes.data(), values, bytes.size());
  }
  return bytes;
}

// Integer fields of the lock record: [FaceType,] [Level,] Flags.
std::vector<uint32_t> ExpectedLockFields(const TexelCase& c, uint32_t flags) {
  switch (c.target) {
    case Target::Texture:
    case Target::VolumeTexture: return {c.level, flags};
    case Target::CubeFace: return {c.face, c.level, flags};
    default: return {flags};
  }
}

std::vector<uint32_t> ExpectedUnlockFields(const TexelCase& c) {
  switch (c.target) {
    case Target::Texture:
    case Target::VolumeTexture: return {c.level};
    case Target::CubeFace: return {c.face, c.level};
    default: return {};
  }
}

void Append(std::vector<uint8_t>& to, uint32_t seed, uint32_t size) {
  std::vector<uint8_t> block = PatternBlock(seed, size);
  to.insert(to.end(), block.begin(), block.end());
}

}  // namespace

TEST_F(TexelCapture, TextureStreamHoldsExactlyTheWrittenRegionsInUnlockOrder) {
  std::vector<uint8_t> expected;
  for (const TexelCase& c : TexelCases())
    if (!c.readOnly) Append(expected, c.seed, RegionOf(c).bytes());
  Append(expected, NestedInnerSeed, 8 * 8 * 4);  // the inner lock is unlocked first
  Append(expected, NestedOuterSeed, 16 * 16 * 4);
  Append(expected, StraySeed, 16 * 16 * 4);     // once, although unlocked three times
  const std::vector<uint8_t>& stream = log().textureStream();
  ASSERT_EQ(stream.size(), expected.size());
  size_t firstDifference = 0;
  while (firstDifference < stream.size() && stream[firstDifference] == expected[firstDifference]) ++firstDifference;
  EXPECT_EQ(firstDifference, stream.size()) << "texture stream differs from byte " << firstDifference;
}

TEST_F(TexelCapture, RegionSizesFollowTheFormatGeometry) {
  // The oracle itself, on the cases that matter: DXT rows are rows of 4 x 4 blocks and a level
  // under 4 texels carries nothing; other formats carry only the row bytes, not the pitch.
  struct Expectation { const char* name; uint32_t bytes; } table[] = {
      {"tex-whole", 16 * 16 * 4}, {"tex-level1-rect", 4 * 4 * 4}, {"tex-r5g6b5-rect", 14 * 5 * 2},
      {"dxt1-level0", 4 * 4 * 8}, {"dxt1-level2", 8},         {"dxt1-level3", 0},
      {"dxt1-level4", 0},         {"dxt5-rect", 2 * 16},      {"dxt5-level1", 16},
      {"dxt5-level2", 0},         {"cube-face2-rect", 6 * 2}, {"volume-level1-box", 2 * 2 * 2 * 4},
  };
  for (const Expectation& e : table) {
    for (const TexelCase& c : TexelCases()) {
      if (std::string(c.name) == e.name) {
        EXPECT_EQ(RegionOf(c).bytes(), e.bytes) << e.name;
      }
    }
  }
}

TEST_F(TexelCapture, LockAndUnlockRecordsCarryTheGameArguments) {
  std::vector<uint32_t> targets = LockTargets(log());
  const std::vector<TexelCase>& cases = TexelCases();
  ASSERT_EQ(targets.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const TexelCase& c = cases[i];
    SCOPED_TRACE(c.name);
    std::vector<Record> records = log().on(targets[i]);
    // The case's lock and unlock, then (for writable cases) the read-only check.
    std::vector<Record> locks, unlocks;
    for (const Record& r : records) {
      if (r.code == CmdLockRect) locks.push_back(r);
      if (r.code == CmdUnlockRect) unlocks.push_back(r);
    }
    ASSERT_EQ(locks.size(), c.readOnly ? 1u : 2u);
    ASSERT_EQ(unlocks.size(), locks.size());
    EXPECT_EQ(locks[0].fields, ExpectedLockFields(c, c.readOnly ? LockReadOnly : 0));
    EXPECT_EQ(locks[0].bytes, ExpectedRegionRecord(c));
    EXPECT_EQ(unlocks[0].fields, ExpectedUnlockFields(c));
    if (!c.readOnly) {
      EXPECT_EQ(locks[1].fields, ExpectedLockFields(c, LockReadOnly));
    }
  }
}

TEST_F(TexelCapture, RealResourcesHoldWhatTheGameWrote) {
  for (const TexelCase& c : TexelCases()) {
    std::string expected = std::string("texel ") + c.name + " lock=0x00000000 unlock=0x00000000 readback=" +
                           (c.readOnly ? "skip" : "ok");
    EXPECT_EQ(TransferRun().game.reportLine(std::string("texel ") + c.name + " "), expected);
  }
}

TEST_F(TexelCapture, UnlocksWithoutASuccessfulLockCaptureNothing) {
  // The stray texture: an unlock never locked, a failed lock of a level beyond the count and its
  // unlock, then one real lock unlocked twice. Only that lock's region reaches the stream (see
  // TextureStreamHoldsExactlyTheWrittenRegionsInUnlockOrder); here the calls themselves.
  EXPECT_EQ(TransferRun().game.reportLine("texel stray"),
            "texel stray never=0x00000000 beyond=0x8876086c beyondunlock=0x8876086c first=0x00000000 "
            "second=0x00000000");
  std::vector<uint32_t> textures = log().idsOf(Kind::Texture);
  ASSERT_FALSE(textures.empty());
  std::vector<uint16_t> codes;
  std::vector<std::vector<uint32_t>> fields;
  for (const Record& r : log().on(textures.back())) {
    if (r.code != CmdLockRect && r.code != CmdUnlockRect) continue;
    codes.push_back(r.code);
    fields.push_back(r.fields);
  }
  std::vector<uint16_t> expectedCodes = {CmdUnlockRect, CmdLockRect, CmdUnlockRect, CmdLockRect, CmdUnlockRect,
                                         CmdUnlockRect};
  EXPECT_EQ(codes, expectedCodes);
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[1], (std::vector<uint32_t>{9, 0}));
  EXPECT_EQ(fields[2], (std::vector<uint32_t>{9}));
}

TEST_F(TexelCapture, LevelGettersHandOutOneInterceptPerRealLevel) {
  // The level surface and volume of their cases: one creation record right behind the getter's
  // record, and the getter's record carries the level.
  std::vector<uint32_t> targets = LockTargets(log());
  const std::vector<TexelCase>& cases = TexelCases();
  for (size_t i = 0; i < cases.size(); ++i) {
    if (cases[i].target != Target::LevelSurface && cases[i].target != Target::LevelVolume) continue;
    SCOPED_TRACE(cases[i].name);
    uint32_t level = targets[i], texture = targets[i] - 1;
    size_t getter = log().find(texture, CmdGetSurfaceLevel);
    ASSERT_NE(getter, CaptureLog::npos);
    EXPECT_EQ(log().records()[getter].fields, (std::vector<uint32_t>{cases[i].level}));
    EXPECT_EQ(log().creationOf(level), getter + 1);
    EXPECT_EQ(log().kindOf(level), cases[i].target == Target::LevelSurface ? Kind::Surface : Kind::Volume);
  }
}
