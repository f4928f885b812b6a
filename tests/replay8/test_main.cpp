// The replay leaves the real objects that a recording never released to the end of the process,
// as the player does; these tests leave dozens of real devices that way. Tearing that many down
// at process exit is the runtime's business, not these tests', and under Wine with llvmpipe it
// now and then faults after every test has passed, so the process ends without it.
#include <windows.h>
#include <gtest/gtest.h>
#include <cstdio>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::fflush(stdout);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
  return result;
}
