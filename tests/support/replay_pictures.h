// A capture replayed to its end inside the test process through the player's replay classes of
// its API (the API's replay run, tests/replay8/replay_run.h or tests/replay9/replay9_run.h), the
// picture after every replayed Present hashed by the API's back-buffer reader. Includes no
// Direct3D header.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>
#include "object_table.h"

// The hashes of the presented pictures; *result is what the replay ended with (0 at the clean
// end of the capture).
template <class Run, class Reader>
std::vector<uint32_t> ReplayedPictures(Run& run, int32_t* result) {
  std::vector<uint32_t> replayed;
  Reader reader;  // its surface holds the real device until it goes
  *result = run.runToEnd([&] { replayed.push_back(reader.read(run.device()->real())); });
  return replayed;
}

// Every record was replayed and read its own bytes: each stream is consumed to its end.
template <class Run>
void ExpectEveryStreamConsumed(const Run& run) {
  EXPECT_TRUE(run.consumed(COMMAND_STREAM)) << "every record was replayed";
  EXPECT_TRUE(run.consumed(BUFFER_STREAM)) << "every buffer-stream byte went to its call";
  EXPECT_TRUE(run.consumed(TEXTURE_STREAM)) << "every texel went to its unlock";
}
