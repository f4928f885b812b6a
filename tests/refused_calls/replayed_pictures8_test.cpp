// The Direct3D 8 cases replayed inside the test process (replayed_pictures.h).
#include <d3d8.h>
#include <gtest/gtest.h>

#include "back_buffer_reader.h"
#include "device8_replay.h"
#include "picture_api8.h"
#include "replay_run.h"
#include "replayed_pictures.h"

namespace {

class RefusedCallPictures8 : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCallPictures8, EveryReplayedPictureIsTheOneTheGameDrew) {
  // A failed ASSERT in the helper returns only from the helper, so a statement added after this
  // call would still run.
  ExpectReplayedPictures<ReplayRun, BackBufferReader<PictureApi8>>(GetParam());
}

// One test for each of the nine d3d8 rows.
INSTANTIATE_TEST_SUITE_P(Rows, RefusedCallPictures8, testing::ValuesIn(CasesOfApi(Api::D3D8)), CaseTestName);

}  // namespace
