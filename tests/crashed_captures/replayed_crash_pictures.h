// A case's capture replayed inside the test process through the player's replay classes of its
// API, on Wine's real runtime: each presented picture is the one the game drew before the same
// Present, for every frame the game presented before it died. A capture that ends between two
// records plays to its clean end with every stream consumed; one whose last record the crash cut
// ends with a failure after the last frame. Includes no Direct3D header: each API's test
// instantiates it with its replay run and back-buffer reader.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>
#include "crash_runs.h"
#include "object_table.h"
#include "refused_rows.h"

template <class Run, class Reader>
void ExpectReplayedCrashPictures(const CrashCase& c) {
  const CrashRun& captured = CapturedCrashRun(c);
  ASSERT_EQ(captured.hashes.size(), static_cast<size_t>(refused_rows::Frames));
  Run run(captured.folder);
  ASSERT_TRUE(run.opened());
  std::vector<uint32_t> replayed;
  int32_t result = 0;
  {
    Reader reader;  // its surface holds the real device until it goes
    result = run.runToEnd([&] { replayed.push_back(reader.read(run.device()->real())); });
  }
  EXPECT_EQ(replayed, captured.hashes);
  if (c.cutsLastRecord) {
    EXPECT_LT(result, 0) << "the cut record was replayed";
    return;
  }
  EXPECT_EQ(result, 0) << "the replay ended after " << replayed.size() << " presented frames";
  EXPECT_TRUE(run.consumed(COMMAND_STREAM)) << "every record was replayed";
  EXPECT_TRUE(run.consumed(BUFFER_STREAM)) << "every buffer-stream byte went to its call";
  EXPECT_TRUE(run.consumed(TEXTURE_STREAM)) << "every texel went to its unlock";
}
