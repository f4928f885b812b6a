// The Direct3D 9 cases replayed inside the test process (replayed_crash_pictures.h).
#include <d3d9.h>
#include <gtest/gtest.h>

#include "back_buffer_reader.h"
#include "device9_replay.h"
#include "picture_api9.h"
#include "replay9_run.h"
#include "replayed_crash_pictures.h"

namespace {

class CrashedPictures9 : public testing::TestWithParam<CrashCase> {};

// Only the replay run and the picture reader are specific to Direct3D 9; the expectations come
// from the shared template.
TEST_P(CrashedPictures9, EveryPictureTheGameDrewIsReplayed) {
  ExpectReplayedCrashPictures<Replay9Run, BackBufferReader<PictureApi9>>(GetParam());
}

// Yields one test per D3D9 row, nine in all, with names ending in the case name, such as
// d3d9_other_thread.
INSTANTIATE_TEST_SUITE_P(Endings, CrashedPictures9, testing::ValuesIn(CrashCasesOfApi(CrashApi::D3D9)),
                         CrashCaseTestName);

}  // namespace
