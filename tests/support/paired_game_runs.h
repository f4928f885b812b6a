// A test suite over one scenario ("calls" unless told) of a device test game run twice, once through
// Tamsel.dll and once on the system's runtime alone, so that its tests compare the two.
// GameRunT is the suite's DeviceGameRun; both runs must have ended cleanly before a test reads
// them.
#pragma once
#include <gtest/gtest.h>

struct CallsScenario {
  static const char* name() { return "calls"; }
};

template <class GameRunT, class Scenario = CallsScenario>
class PairedGameRuns : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    captured = new GameRunT;
    direct = new GameRunT;
    capturedExit = captured->run(Scenario::name(), true);
    directExit = direct->run(Scenario::name(), false);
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
template <class GameRunT, class Scenario>
GameRunT* PairedGameRuns<GameRunT, Scenario>::captured = nullptr;
template <class GameRunT, class Scenario>
GameRunT* PairedGameRuns<GameRunT, Scenario>::direct = nullptr;
template <class GameRunT, class Scenario>
int PairedGameRuns<GameRunT, Scenario>::capturedExit = -1;
template <class GameRunT, class Scenario>
int PairedGameRuns<GameRunT, Scenario>::directExit = -1;
