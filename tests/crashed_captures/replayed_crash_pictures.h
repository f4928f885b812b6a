// A case's capture replayed inside the test process through the player's replay classes of its
// API, on Wine's real runtime: each presented picture is the one the game drew before the same
// Present, for every frame the game presented before it died. A capture that ends between two
// records plays to its clean end with every stream consumed; one whose last record is cut ends
// with a failure after the last frame. Includes no Direct3D header: each API's test
// instantiates it with its replay run and back-buffer reader.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>
#include "crash_runs.h"
#include "refused_rows.h"
#include "replay_pictures.h"

template <class Run, class Reader>
void ExpectReplayedCrashPictures(const CrashCase& c) {
  const CrashRun& captured = CapturedCrashRun(c);
  ASSERT_EQ(captured.hashes.size(), static_cast<size_t>(refused_rows::Frames));
  Run run(captured.folder);
  ASSERT_TRUE(run.opened());
  int32_t result = 0;
  EXPECT_EQ((ReplayedPictures<Run, Reader>(run, &result)), captured.hashes);
  if (c.end == StreamEnd::Clean) {
    EXPECT_EQ(result, 0);
  }
  if (c.end == StreamEnd::Cut) {
    EXPECT_LT(result, 0) << "the cut record was replayed";
  }
  if (result == 0) ExpectEveryStreamConsumed(run);
}
