// The game runs that the tests share: each runs once per test process, on first use.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "capture_log.h"
#include "game_run.h"

struct CapturedRun {
  GameRun game;
  int exitCode = -1;
  CaptureLog log;
  bool loaded = false;
  std::string loadError;
};

// "texels buffers", captured.
const CapturedRun& TransferRun();
// "objects orphan", captured.
const CapturedRun& ObjectRun();
// "texels buffers" with capture off: the command stream cannot be created.
const CapturedRun& UncapturedTransferRun();

// Tests over TransferRun(): each stops at once when the game failed or its streams did not load.
class TransferRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const CapturedRun& run = TransferRun();
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_TRUE(run.loaded) << run.loadError;
  }
  const CaptureLog& log() const { return TransferRun().log; }
};

// Ids of the resources (not the IDirect3D8 or the device) in creation order.
std::vector<uint32_t> ResourceIds(const CaptureLog& log);
