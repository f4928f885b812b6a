// Lock regions against the objects they lock, replayed on Wine's real Direct3D 8: a rectangle,
// box or buffer range outside its level, face, surface, volume or buffer is never locked, so no
// byte lands outside what the runtime hands out, and playback goes on past it as it does with the
// region inside; the unlock's bytes leave the stream either way. The narrow lock codes lock
// textures, surfaces and volumes.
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

TEST_P(LockRegion8, PlaysToTheEndInsideItsObjectOrOutside) {
  const Case& c = GetParam();
  TempFolder folder(std::string("lock_region8_") + c.name);
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    w.present();
    lock_regions::WriteLockRegionCase(w, c, ImageSurface);
    w.present();
  }
  ReplayRun run(folder.path());
  ASSERT_TRUE(run.opened());
  int frames = 0;
  const int32_t result = run.runToEnd([&] { ++frames; });
  EXPECT_EQ(result, 0) << (c.inside ? "inside" : "outside");
  EXPECT_EQ(frames, 2);
  EXPECT_TRUE(run.consumed(TEXTURE_STREAM)) << "the unlock took exactly the texels that the capture wrote";
  EXPECT_TRUE(run.consumed(BUFFER_STREAM));
}

INSTANTIATE_TEST_SUITE_P(Regions, LockRegion8, testing::ValuesIn(lock_regions::Cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
