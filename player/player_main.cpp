// Korvel's entry point: start-up, the loading of the three streams, the playback loop and the
// exit, each failure with its message box and exit code.
#include <windows.h>
#include <string>
#include "benchmark_session.h"
#include "demo_session.h"
#include "loading_screen.h"
#include "object_table.h"
#include "player_options.h"
#include "player_resources.h"
#include "player_shell.h"
#include "player_window.h"
#include "stream_file.h"
#include "system_library.h"

namespace {

const int ExitFailed = -1;

struct StreamToOpen {
  const wchar_t* fileName;
  const wchar_t* failureText;
  uint32_t PlayerOptions::*flags;
  int stageWhenOpen;
};

const StreamToOpen kStreams[3] = {
    {L"comstream.rbq", L"Unable to open comstream", &PlayerOptions::comFlags, LoadingBufStream},
    {L"bufstream.rbq", L"Unable to open bufstream", &PlayerOptions::bufFlags, LoadingTexStream},
    {L"texstream.rbq", L"Unable to open texstream", &PlayerOptions::texFlags, LoadingConfirm},
};

void CloseStreams(StreamFile** streams) {
  for (int i = 0; i < 3; ++i) {
    if (streams[i]) CloseStream(streams[i]);
    streams[i] = nullptr;
  }
}

// The end of a start-up that cannot go on: the box (when there is a text), no window, no
// stream. The libraries and the loading device are left to the end of the process.
int AbandonStartUp(const wchar_t* text, StreamFile** streams) {
  if (text) MessageBoxW(PlayerWindowHandle, text, PlayerCaption, MB_OK | MB_ICONERROR);
  DestroyWindow(PlayerWindowHandle);
  CloseStreams(streams);
  return ExitFailed;
}

// Opens the three streams in order, the loading screen showing each one's progress.
bool OpenStreams(const PlayerOptions& options, StreamFile** streams, const wchar_t** failureText) {
  for (int i = 0; i < 3; ++i) {
    std::wstring path = options.streamDir + L"\\" + kStreams[i].fileName;
    streams[i] = OpenStream(path.c_str(), options.*kStreams[i].flags | STREAM_READ);
    if (!streams[i]) {
      *failureText = kStreams[i].failureText;
      return false;
    }
    DrawLoadingScreen(1, 1);
    LoadingStage = kStreams[i].stageWhenOpen;
  }
  return true;
}

// Alternates between the waiting window messages and one turn of the command loop until the
// quit message. *result is the command loop's last result.
int RunPlayback(ObjectTable& table, StreamFile** streams, int32_t* result) {
  int32_t r = 1;
  int quitCode = 0;
  for (;;) {
    if (!PumpWindowMessages(&quitCode)) break;
    if (r == 1) {
      r = table.executeUntilYield(streams);
      if (r == 1) continue;
    }
    // The end of the stream or an error: the destroy leads to the quit message. Should the
    // window already be gone, the quit message is posted here so the loop cannot spin.
    if (IsWindow(PlayerWindowHandle))
      DestroyWindow(PlayerWindowHandle);
    else
      PostQuitMessage(0);
  }
  *result = r;
  return quitCode;
}

// Replay objects the recording never released still hold real devices, whose runtime may be
// running threads of its own; its library must then stay loaded until the process ends.
bool ReplayObjectsRemain(const ObjectTable& table) {
  for (uint32_t id = 1; id < table.nextId(); ++id)
    if (table.getObject(id)) return true;
  return false;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  PlayerOptions options = ParsePlayerOptions(__argc, __wargv);
  if (options.maxCacheSizeGiven) SetMaxCacheSize(options.maxCacheSize);

  // Held until the exit, so that the runtimes stay loaded across the whole playback.
  HMODULE d3d8Module = LoadSystemLibrary(L"d3d8.dll");
  HMODULE d3d9Module = LoadSystemLibrary(L"d3d9.dll");
  CreateLoadingDirect3D(d3d8Module);

  LoadStringW(instance, IDS_CAPTION, PlayerCaption, 100);
  LoadStringW(instance, IDS_CLASSNAME, PlayerClassName, 100);
  RegisterPlayerWindowClass(instance);
  if (!CreatePlayerWindow(instance, showCommand, 192, 64)) return 0;

  CreateLoadingDevice(instance);
  DrawLoadingScreen(0, 1);
  StreamProgressCallback = DrawLoadingScreen;
  PlayerAccelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCEL));

  StreamFile* streams[3] = {nullptr, nullptr, nullptr};
  const wchar_t* failureText = nullptr;
  if (!OpenStreams(options, streams, &failureText)) return AbandonStartUp(failureText, streams);
  StreamProgressCallback = nullptr;

  if (options.benchmark &&
      MessageBoxW(PlayerWindowHandle, L"Press OK to start benchmark.", L"Finished loading", MB_OKCANCEL) != IDOK)
    return AbandonStartUp(nullptr, streams);

  ShowCursor(FALSE);
  LoadingStage = LoadingPlayback;
  ReleaseLoadingScreen();

  ObjectTable table;
  PlaybackSession* session;
  if (options.benchmark) {
    std::wstring logPath = options.streamDir + L"\\benchmark.csv";
    BenchmarkSession* benchmark = new BenchmarkSession(logPath.c_str(), &table);
    if (!benchmark->logOpened()) {
      // A benchmark whose figures cannot be kept is not run.
      delete benchmark;
      ShowCursor(TRUE);
      return AbandonStartUp(L"Unable to create benchmark.csv", streams);
    }
    session = benchmark;
  } else {
    session = new DemoSession(&table);
  }

  OpenPlaybackWindow(800, 600);
  int32_t result = 1;
  int exitCode = RunPlayback(table, streams, &result);

  delete session;  // a benchmark writes its totals here
  ShowCursor(TRUE);
  if (result < 0) MessageBoxW(nullptr, L"Error During Stream Playback", PlayerCaption, MB_OK | MB_ICONERROR);
  if (!ReplayObjectsRemain(table)) {
    if (d3d9Module) FreeLibrary(d3d9Module);
    if (d3d8Module) FreeLibrary(d3d8Module);
  }
  CloseStreams(streams);
  return exitCode;
}
