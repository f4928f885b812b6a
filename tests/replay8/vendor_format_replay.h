// The vendor-format scenario's capture replayed by either API: textures in formats outside the
// texel table are replayed without texels, their locks move none and playback goes on to the
// end. At the game's Present the replayed ATI2 and ATI1 textures hold what their new memory held
// (zeros under Wine), not the game's fills, while the A8R8G8B8 texture holds the game's texels.
// Include it after the API's <d3d8.h> or <d3d9.h>: it spells the names that both SDKs spell
// alike. Run is the API's replay run (ReplayRun, Replay9Run), TextureReplay its texture replay.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>
#include "object_table.h"
#include "vendor_format_steps.h"

namespace vendor_formats {

// Level 0 of every live replayed texture, in id order, as the vendor-format scenario walks it.
template <class TextureReplay, class Run>
std::vector<std::vector<uint8_t>> ReplayedLevels(Run& run) {
  std::vector<std::vector<uint8_t>> levels;
  for (uint32_t id = 0; id < run.table().nextId(); ++id) {
    TextureReplay* replayed = run.template object<TextureReplay>(id);
    if (!replayed) continue;
    D3DSURFACE_DESC desc = {};
    D3DLOCKED_RECT locked = {};
    levels.emplace_back();
    if (FAILED(replayed->texture()->GetLevelDesc(0, &desc)) ||
        FAILED(replayed->texture()->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)))
      continue;
    const LevelLayout layout = LayoutOf(desc.Format);
    for (uint32_t row = 0; row < layout.rows; ++row) {
      const uint8_t* line = static_cast<const uint8_t*>(locked.pBits) + row * locked.Pitch;
      levels.back().insert(levels.back().end(), line, line + layout.rowBytes);
    }
    replayed->texture()->UnlockRect(0);
  }
  return levels;
}

// Replays the capture in `folder` and checks every texture's level 0 at its one Present.
template <class Run, class TextureReplay>
void ExpectNewMemoryOutsideTheTexelTable(const std::string& folder) {
  Run run(folder);
  ASSERT_TRUE(run.opened());
  std::vector<std::vector<uint8_t>> levels;
  int presents = 0;
  ASSERT_EQ(run.runToEnd([&] {
              ++presents;
              levels = ReplayedLevels<TextureReplay>(run);
            }),
            0);
  EXPECT_EQ(presents, 1);
  EXPECT_TRUE(run.consumed(TEXTURE_STREAM)) << "the A8R8G8B8 texels went to their lock";
  ASSERT_EQ(levels.size(), TextureFormats().size());
  for (uint32_t i = 0; i < levels.size(); ++i) {
    const uint32_t format = TextureFormats()[i];
    const std::vector<uint8_t> expected =
        format == FormatA8R8G8B8 ? FinalFill(i) : std::vector<uint8_t>(LayoutOf(format).bytes(), 0);
    EXPECT_TRUE(levels[i] == expected) << "texture " << i << " of format " << format;
  }
}

}  // namespace vendor_formats
