// A test suite over the "calls" scenario of a device test game run twice, once through
// Tamsel.dll and once on the system's runtime alone, so that its tests compare the two.
// GameRunT is the suite's DeviceGameRun; both runs must have ended cleanly before a test reads
// them.
#pragma once
#include <gtest/gtest.h>

template <class GameRunT>
class PairedGameRuns : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    captured = new GameRunT;
    direct = new GameRunT;
    capturedExit = captured->run("calls", true);
    directExit = direct->run("calls", false);
  }
  static void TearDownTestSuite() {
    delete captured;
    delete direct;
  }
  void SetUp() override {
    ASSERT_EQ(capturedExit, 0) << captured->readFile("observed.txt");
    ASSERT_EQ(directExit, 0) << direct->readFile("observed.txt");
  }
  static GameRunT* captured;
  static GameRunT* direct;
  static int capturedExit, directExit;
};
template <class GameRunT>
GameRunT* PairedGameRuns<GameRunT>::captured = nullptr;
template <class GameRunT>
GameRunT* PairedGameRuns<GameRunT>::direct = nullptr;
template <class GameRunT>
int PairedGameRuns<GameRunT>::capturedExit = -1;
template <class GameRunT>
int PairedGameRuns<GameRunT>::directExit = -1;
