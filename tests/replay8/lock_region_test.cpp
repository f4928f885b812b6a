// Lock regions against the objects they lock, replayed on Wine's real Direct3D 8: a rectangle,
// box or buffer range outside its level, face, surface, volume or buffer ends playback at its
// record, before a byte lands outside what the runtime handed out; the same stream with the
// region inside plays to the end. The narrow lock codes lock textures, surfaces and volumes.
#include <d3d8.h>
#include <gtest/gtest.h>

#include "capture_writer.h"
#include "lock_region_cases.h"
#include "replay_run.h"

namespace {

using lock_regions::Case;

uint32_t ImageSurface(CaptureWriter& w, const Case& c) {
  return w.create(CaptureWriter::Device, CreateImageSurfacePayload{c.width, c.height, c.format});
}

class LockRegion8 : public testing::TestWithParam<Case> {};

TEST_P(LockRegion8, OutsideItsObjectEndsPlaybackInsideItPlaysToTheEnd) {
  const Case& c = GetParam();
  TempFolder folder(std::string("lock_region8_") + c.name);
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    w.present();  // a frame that replays well, so that a failure comes from what follows
    lock_regions::WriteLockRegionCase(w, c, ImageSurface);
    w.present();
  }
  ReplayRun run(folder.path());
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

INSTANTIATE_TEST_SUITE_P(Regions, LockRegion8, testing::ValuesIn(lock_regions::Cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
