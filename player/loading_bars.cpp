#include "loading_bars.h"

#include <algorithm>

LoadingBarLengths ComputeLoadingBars(int loadingStage, uint64_t position, uint64_t size) {
  // An empty stream is wholly read; a position past the end never draws beyond the window.
  float f = size ? static_cast<float>(static_cast<double>(position) * 180 / static_cast<double>(size)) : 180.0f;
  f = std::min(std::max(f, 0.0f), 180.0f);
  LoadingBarLengths bars;
  bars.stream = f;
  bars.overall = static_cast<float>(std::min(loadingStage, 2) * 60) + f * 0.33333334f;
  return bars;
}
