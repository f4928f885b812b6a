// The Direct3D 9 cases, the D3DX game's among them, replayed inside the test process
// (replayed_pictures.h).
#include <d3d9.h>
#include <gtest/gtest.h>

#include "back_buffer_reader.h"
#include "device9_replay.h"
#include "picture_api9.h"
#include "replay9_run.h"
#include "replayed_pictures.h"

namespace {

class RefusedCallPictures9 : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCallPictures9, EveryReplayedPictureIsTheOneTheGameDrew) {
  ExpectReplayedPictures<Replay9Run, BackBufferReader<PictureApi9>>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedCallPictures9, testing::ValuesIn(CasesOfApi(Api::D3D9)), CaseTestName);

}  // namespace
