// The getters of a real Wine Direct3D 8 device and its resources, called by the test game
// through the capture library once what the runtime has bound is no longer what the game set
// last (state blocks applied and being recorded), and failing getters.
#include <gtest/gtest.h>

#include "game_run.h"
#include "paired_game_runs.h"

namespace {

struct GettersScenario {
  static const char* name() { return "getters"; }
};
using DeviceGetters = PairedGameRuns<GameRun, GettersScenario>;

TEST_F(DeviceGetters, GameGetsWhatTheRuntimeHasBound) {
  std::vector<std::string> throughCapture = captured->observations().compared();
  std::vector<std::string> real = direct->observations().compared();
  ASSERT_EQ(throughCapture.size(), real.size());
  for (size_t i = 0; i < real.size(); ++i) EXPECT_EQ(throughCapture[i], real[i]) << "line " << i;
}

TEST_F(DeviceGetters, ShaderHandlesFollowTheRuntimeAsTheGameKnowsThem) {
  Observations seen = captured->observations();
  // Applying a block binds its shaders: the game reads back their emulated handles.
  EXPECT_EQ(seen.value("recording b vs"), "00000000 a");
  EXPECT_EQ(seen.value("applied b vs"), "00000000 b");
  EXPECT_EQ(seen.value("applied b ps"), "00000000 b");
  EXPECT_EQ(seen.value("applied all vs"), "00000000 b");
  // FVF codes and 0 come back unchanged.
  EXPECT_EQ(seen.value("fvf vs"), "00000000 value 42");
  EXPECT_EQ(seen.value("none ps"), "00000000 value 0");
}

TEST_F(DeviceGetters, FailingGettersLeaveThePointerAsTheRuntimeDoes) {
  Observations seen = captured->observations();
  EXPECT_EQ(seen.value("GetBackBuffer missing"), "8876086C null 1");
  EXPECT_EQ(seen.value("GetSurfaceLevel missing"), direct->observations().value("GetSurfaceLevel missing"));
  EXPECT_EQ(seen.value("GetContainer wrong"), "80004002 null 1");
  EXPECT_EQ(seen.value("GetContainer same"), "1");
  EXPECT_EQ(seen.value("GetContainer unknown same"), "1");
  // A buffer lock hands out the buffer's memory, not a copy of it.
  EXPECT_EQ(seen.value("Lock aligned"), "1");
  EXPECT_EQ(seen.value("Lock past the range holds"), "5A");
  // Bound with its method table overwritten: unwrapped by address, never called through.
  EXPECT_EQ(seen.value("SetTexture overwritten table"), "00000000");
}

}  // namespace
