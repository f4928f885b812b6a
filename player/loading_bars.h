// Lengths of the loading screen's two progress bars, in pixels.
#pragma once
#include <cstdint>

struct LoadingBarLengths {
  float overall;  // all three streams: 60 pixels each
  float stream;   // the stream being opened: 0 to 180
};

LoadingBarLengths ComputeLoadingBars(int loadingStage, uint64_t position, uint64_t size);
