// The Direct3D 8 cases replayed inside the test process (replayed_crash_pictures.h).
#include <d3d8.h>
#include <gtest/gtest.h>

#include "back_buffer_reader.h"
#include "device8_replay.h"
#include "picture_api8.h"
#include "replay_run.h"
#include "replayed_crash_pictures.h"

namespace {

class CrashedPictures8 : public testing::TestWithParam<CrashCase> {};

// A failed ASSERT inside the template returns only from the template, so code added after this
// call would still run.
TEST_P(CrashedPictures8, EveryPictureTheGameDrewIsReplayed) {
  ExpectReplayedCrashPictures<ReplayRun, BackBufferReader<PictureApi8>>(GetParam());
}

// GoogleTest evaluates the generator during its initialization, after the table's static
// construction.
INSTANTIATE_TEST_SUITE_P(Endings, CrashedPictures8, testing::ValuesIn(CrashCasesOfApi(CrashApi::D3D8)),
                         CrashCaseTestName);

}  // namespace
