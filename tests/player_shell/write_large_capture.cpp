// Writes a capture whose buffer stream is large (the size in MiB is the second argument), so
// that precaching it keeps Korvel's loading screen up for a while.
// Usage: write_large_capture FOLDER MEBIBYTES
#include <cstdio>
#include <cstdlib>
#include <string>
#include "synthetic_capture.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: write_large_capture FOLDER MEBIBYTES\n");
    return 2;
  }
  SyntheticCapture capture(argv[1]);
  if (!capture.opened()) {
    std::fprintf(stderr, "cannot create the streams\n");
    return 1;
  }
  capture.timerFrequency(1000);
  capture.frameEnd(1);
  capture.fillBufferStream(static_cast<uint64_t>(std::wcstoul(argv[2], nullptr, 10)) << 20, 12345);
  capture.close();
  return 0;
}
