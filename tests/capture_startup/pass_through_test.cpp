// Tamsel's pass-throughs in-process, over stand-in system libraries: a function that the system
// library lacks (or a library that cannot be loaded) fails with its own failure result, pops its
// arguments, logs and starts no capture; a present one is resolved once and then called directly.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdint>
#include "capture_state.h"
#include "game_folder.h"
#include "pass_through.h"

namespace {
HMODULE fakeD3D8 = nullptr;
HMODULE fakeD3D9 = nullptr;
}  // namespace

// The system libraries as the pass-throughs see them, chosen by each test.
HMODULE RealD3D8Module() { return fakeD3D8; }
HMODULE RealD3D9Module() { return fakeD3D9; }

extern "C" {
HRESULT WINAPI CallValidateVertexShader(const DWORD*, const DWORD*, const void*, BOOL, char**)
    asm("_PassThrough_ValidateVertexShader");
int WINAPI CallBeginEvent(DWORD, const WCHAR*) asm("_PassThrough_D3DPERF_BeginEvent");
DWORD WINAPI CallGetStatus() asm("_PassThrough_D3DPERF_GetStatus");
}

namespace {

// The stack pointer around a call: a pass-through that popped the wrong number of argument
// bytes leaves it moved.
template <class Call>
int32_t StackMovedBy(Call call) {
  uintptr_t before, after;
  asm volatile("movl %%esp, %0" : "=r"(before));
  call();
  asm volatile("movl %%esp, %0" : "=r"(after));
  return static_cast<int32_t>(after - before);
}

struct PassThroughTest : ::testing::Test {
  void SetUp() override {
    GetCurrentDirectoryA(sizeof(previous), previous);
    SetCurrentDirectoryA(folder.path().c_str());
  }
  void TearDown() override { SetCurrentDirectoryA(previous); }
  GameFolder folder;
  char previous[MAX_PATH];
};

TEST_F(PassThroughTest, MissingFunctionFailsPopsItsArgumentsLogsAndStartsNoCapture) {
  fakeD3D8 = GetModuleHandleA("kernel32.dll");  // loaded, but without d3d8's exports
  fakeD3D9 = nullptr;                           // not loadable
  const DWORD code[] = {0xFFFE0101, 0x0000FFFF};
  HRESULT validated = S_OK;
  int level = 0;
  EXPECT_EQ(0, StackMovedBy([&] { validated = CallValidateVertexShader(code, nullptr, nullptr, FALSE, nullptr); }));
  EXPECT_EQ(0, StackMovedBy([&] { level = CallBeginEvent(0, L"event"); }));
  EXPECT_EQ(0, StackMovedBy([&] { CallValidateVertexShader(code, nullptr, nullptr, FALSE, nullptr); }));
  EXPECT_EQ(E_FAIL, validated);
  EXPECT_EQ(-1, level);
  EXPECT_FALSE(CaptureOn());
  EXPECT_FALSE(folder.exists("comstream.rbq"));
  EXPECT_EQ((std::vector<std::string>{"Direct3D8::ValidateVertexShader: Not exported by the system library, the call failed",
                                      "Direct3D9::D3DPERF_BeginEvent: Not exported by the system library, the call failed",
                                      "Direct3D8::ValidateVertexShader: Not exported by the system library, the call failed"}),
            TextLines(folder.readFile("rbq_errors.txt")));
}

TEST_F(PassThroughTest, PresentFunctionIsResolvedOnceAndCalledDirectly) {
  char path[MAX_PATH];
  GetSystemDirectoryA(path, MAX_PATH);
  lstrcatA(path, "\\d3d9.dll");
  fakeD3D9 = LoadLibraryA(path);
  ASSERT_NE(nullptr, fakeD3D9);
  typedef DWORD(WINAPI * GetStatusFn)();
  GetStatusFn real = reinterpret_cast<GetStatusFn>(reinterpret_cast<void*>(GetProcAddress(fakeD3D9, "D3DPERF_GetStatus")));
  ASSERT_NE(nullptr, real);
  DWORD status = 1;
  EXPECT_EQ(0, StackMovedBy([&] { status = CallGetStatus(); }));
  EXPECT_EQ(real(), status);
  EXPECT_EQ(reinterpret_cast<void*>(real), passThroughSlots[9]);  // D3DPERF_GetStatus's slot
  fakeD3D9 = nullptr;  // resolved already: the library is not asked again
  EXPECT_EQ(real(), CallGetStatus());
  EXPECT_FALSE(folder.exists("rbq_errors.txt"));
  EXPECT_FALSE(CaptureOn());
}

}  // namespace
