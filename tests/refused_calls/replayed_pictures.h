// A case's capture replayed inside the test process through the player's replay classes of its
// API, on Wine's real runtime: the replay goes on to the end of the capture, every record reads
// its own bytes (each stream is consumed to its end), and each presented picture is the one the
// game drew before the same Present. Includes no Direct3D header: each API's test instantiates
// it with its replay run and back-buffer reader.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>
#include "game_runs.h"
#include "refused_rows.h"
#include "replay_pictures.h"

template <class Run, class Reader>
void ExpectReplayedPictures(const RefusedCase& c) {
  const GameRun& captured = CapturedRun(c);
  ASSERT_EQ(captured.exitCode, 0);
  ASSERT_EQ(captured.hashes.size(), static_cast<size_t>(refused_rows::Frames));
  Run run(captured.folder);
  ASSERT_TRUE(run.opened());
  int32_t result = 0;
  const std::vector<uint32_t> replayed = ReplayedPictures<Run, Reader>(run, &result);
  EXPECT_EQ(result, 0) << "the replay ended after " << replayed.size() << " presented frames";
  ExpectEveryStreamConsumed(run);
  EXPECT_EQ(replayed, captured.hashes);
}
