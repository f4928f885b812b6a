// The getters of a real Wine Direct3D 9 device and its resources, called by the test game
// through the capture library once what the runtime has bound is no longer what the game set
// last: the runtime's declaration after SetFVF, state blocks applied and being recorded; a game
// that releases a bound shader until its count says 0; failing getters; getters called with a
// null out-pointer.
#include <gtest/gtest.h>

#include "game9_run.h"
#include "paired_game_runs.h"
#include "test_process.h"

namespace {

struct GettersScenario {
  static const char* name() { return "getters"; }
};
using DeviceGetters = PairedGameRuns<Game9Run, GettersScenario>;

TEST_F(DeviceGetters, GameGetsWhatTheRuntimeHasBound) {
  std::vector<std::string> throughCapture = captured->observations().compared();
  std::vector<std::string> real = direct->observations().compared();
  ASSERT_EQ(throughCapture.size(), real.size());
  for (size_t i = 0; i < real.size(); ++i) EXPECT_EQ(throughCapture[i], real[i]) << "line " << i;
}

TEST_F(DeviceGetters, BoundObjectsComeBackAsTheirInterceptsOrAsTheRuntimesOwn) {
  Observations seen = captured->observations();
  // SetFVF binds a declaration of the runtime's: the game gets a working one, also after
  // SetVertexDeclaration(NULL).
  EXPECT_EQ(seen.value("GetVertexDeclaration after SetFVF"), "00000000 other elements 4");
  EXPECT_EQ(seen.value("GetVertexDeclaration null then SetFVF"), "00000000 other elements 2");
  // While a block records, the device keeps what was bound; applying it binds the block's,
  // which come back as the game's own objects.
  // Bound with its method table overwritten: unwrapped without a call through it.
  EXPECT_EQ(seen.value("SetVertexShader overwritten table"), "00000000");
  EXPECT_EQ(seen.value("overwritten b vs"), "00000000 b");
  EXPECT_EQ(seen.value("recording b vs"), "00000000 a");
  EXPECT_EQ(seen.value("applied b vs"), "00000000 b");
  EXPECT_EQ(seen.value("applied b ps"), "00000000 b");
  EXPECT_EQ(seen.value("applied b decl"), "00000000 b elements 3");
  // Released until 0 while bound, then replaced: the device did not touch them again.
  EXPECT_EQ(seen.value("rebound a vs"), "00000000 a");
  EXPECT_EQ(seen.value("rebound a decl"), "00000000 a elements 2");
}

TEST_F(DeviceGetters, FailingGettersLeaveThePointerAsTheRuntimeDoes) {
  Observations seen = captured->observations();
  EXPECT_EQ(seen.value("GetBackBuffer missing"), "8876086C null 1");
  EXPECT_EQ(seen.value("GetRenderTarget missing"), direct->observations().value("GetRenderTarget missing"));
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

TEST_F(DeviceGetters, DeviceEndsWithTheStreamsClosedCleanly) {
  // The game's last releases reach the device's end: its destruction record is in the stream.
  EXPECT_EQ(captured->observations().value("#device Release"), "0");
  EXPECT_FALSE(captured->stream("comstream.rbq").empty());
}

struct NullOutScenario {
  static const char* name() { return "null_out"; }
};
using NullOutGetters = PairedGameRuns<Game9Run, NullOutScenario>;

// A getter with a null out-pointer hands out nothing: the game gets the runtime's own answer,
// and the call is not recorded, so that no replay takes a reference the game never held.
TEST_F(NullOutGetters, GetTheRuntimesAnswerAndAreNotRecorded) {
  std::vector<std::string> throughCapture = captured->observations().compared();
  std::vector<std::string> real = direct->observations().compared();
  ASSERT_EQ(throughCapture.size(), 8u);
  EXPECT_EQ(throughCapture, real);
  std::string listing;
  ASSERT_EQ(RunAndCollect(BuildBinFolder() + "\\Drimmon.exe", "", captured->path(), &listing), 0);
  for (const char* getter : {"->GetRenderTarget(", "->GetDepthStencilSurface(", "->GetStreamSource(", "->GetIndices(",
                             "->GetPixelShader(", "->GetVertexDeclaration(", "->GetTexture(", "->GetDirect3D("})
    EXPECT_EQ(listing.find(getter), std::string::npos) << getter << " was recorded";
  EXPECT_NE(listing.find("->Release()"), std::string::npos) << listing;
}

}  // namespace
