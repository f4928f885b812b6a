// Lock regions against the objects they lock, replayed on Wine's real Direct3D 9: a rectangle,
// box or buffer range outside its level, face, surface, volume or buffer is never locked, so no
// byte lands outside what the runtime hands out, and playback goes on past it as it does with the
// region inside; the unlock's bytes leave the stream either way. The narrow lock codes lock
// textures, surfaces and volumes.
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

TEST_P(LockRegion9, PlaysToTheEndInsideItsObjectOrOutside) {
  const Case& c = GetParam();
  TempFolder folder(std::string("lock_region9_") + c.name);
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    w.present();
    lock_regions::WriteLockRegionCase(w, c, OffscreenSurface);
    w.present();
  }
  Replay9Run run(folder.path());
  ASSERT_TRUE(run.opened());
  int frames = 0;
  const int32_t result = run.runToEnd([&] { ++frames; });
  EXPECT_EQ(result, 0) << (c.inside ? "inside" : "outside");
  EXPECT_EQ(frames, 2);
  EXPECT_TRUE(run.consumed(TEXTURE_STREAM)) << "the unlock took exactly the texels that the capture wrote";
  EXPECT_TRUE(run.consumed(BUFFER_STREAM));
}

INSTANTIATE_TEST_SUITE_P(Regions, LockRegion9, testing::ValuesIn(lock_regions::Cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
