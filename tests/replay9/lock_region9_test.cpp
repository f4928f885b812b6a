// Lock regions against the objects they lock, replayed on Wine's real Direct3D 9: a rectangle,
// box or buffer range outside its level, face, surface, volume or buffer ends playback at its
// record, before a byte lands outside what the runtime handed out; the same stream with the
// region inside plays to the end. The narrow lock codes lock textures, surfaces and volumes.
#include <d3d9.h>
#include <gtest/gtest.h>

#include "capture_writer9.h"
#include "lock_region_cases.h"
#include "replay9_run.h"
#include "test_files.h"

namespace {

using lock_regions::Case;

constexpr uint32_t SystemMemory = 2;

uint32_t OffscreenSurface(CaptureWriter9& w, const Case& c) {
  return w.create(CaptureWriter9::Device,
                  CreateOffscreenPlainSurfacePayload{c.width, c.height, c.format, SystemMemory});
}

class LockRegion9 : public testing::TestWithParam<Case> {};

TEST_P(LockRegion9, OutsideItsObjectEndsPlaybackInsideItPlaysToTheEnd) {
  const Case& c = GetParam();
  TempFolder folder(std::string("lock_region9_") + c.name);
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    w.present();  // a frame that replays well, so that a failure comes from what follows
    lock_regions::WriteLockRegionCase(w, c, OffscreenSurface);
    w.present();
  }
  Replay9Run run(folder.path());
  ASSERT_TRUE(run.opened());
  int frames = 0;
  const int32_t result = run.runToEnd([&] { ++frames; });
  if (c.plays) {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(run.consumed(TEXTURE_STREAM)) << "the unlock read exactly the region's texels";
    EXPECT_TRUE(run.consumed(BUFFER_STREAM));
  } else {
    EXPECT_LT(result, 0);
    EXPECT_EQ(frames, 1) << "the failure comes at the lock region's records";
  }
}

INSTANTIATE_TEST_SUITE_P(Regions, LockRegion9, testing::ValuesIn(lock_regions::Cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
