#include "playback_session.h"

#include <cstdio>
#include "player_shell.h"
#include "records/global_payloads.h"
#include "replay_factory.h"
#include "system_library.h"

PlaybackSession::PlaybackSession(ObjectTable* table, PlaybackClock* clock)
    : ReplayObject(table), clock(clock) {}

PlaybackSession::~PlaybackSession() {
  if (d3d9Module) FreeLibrary(d3d9Module);
  if (d3d8Module) FreeLibrary(d3d8Module);
}

bool PlaybackSession::readTimestamp(StreamFile** streams, uint16_t code, uint64_t* time) {
  bool ok = false;
  switch (code) {
    case GlobalCmdFrameEnd: {
      FrameEndPayload p;
      ok = ReadPayload(streams, code, p);
      *time = p.Time;
      break;
    }
    case GlobalCmdPresentBegin: {
      PresentBeginPayload p;
      ok = ReadPayload(streams, code, p);
      *time = p.Time;
      break;
    }
    case GlobalCmdMarkerOn: {
      MarkerOnPayload p;
      ok = ReadPayload(streams, code, p);
      *time = p.Time;
      break;
    }
    case GlobalCmdMarkerOff: {
      MarkerOffPayload p;
      ok = ReadPayload(streams, code, p);
      *time = p.Time;
      break;
    }
    default:
      *time = 0;
  }
  return ok;
}

bool PlaybackSession::readTimerFrequency(StreamFile** streams, uint16_t code, uint64_t* frequency) {
  TimerFrequencyPayload p;
  bool ok = ReadPayload(streams, code, p);
  *frequency = p.Frequency;
  return ok;
}

// A record cut short would otherwise act on the zeros of the missing bytes (a bogus benchmark
// row, a creation with SDK version 0); it ends playback like a cut record header does.
int32_t PlaybackSession::handleSharedCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case GlobalCmdDestroyObject: {
      // Replay objects die by their own recorded Release or with their real resource.
      DestroyObjectPayload p;
      return ReadPayload(streams, code, p) ? 0 : E_FAIL;
    }
    case GlobalCmdCreateObject: {
      // The replay object registered itself when its creating call was replayed.
      CreateObjectPayload p;
      return ReadPayload(streams, code, p) ? 0 : E_FAIL;
    }
    case GlobalCmdDirect3DCreate8:
      return createDirect3D8(streams);
    case GlobalCmdDirect3DCreate9:
      return createDirect3D9(streams);
    default:
      return unknownCommand(streams);
  }
}

int32_t PlaybackSession::unknownCommand(StreamFile** streams) {
  // The position is just past the 2-byte code; the message names the code field itself.
  uint32_t codeOffset = static_cast<uint32_t>(TellStream(streams[COMMAND_STREAM]) - 2);
  std::printf("Unknown global command (filepos 0x%X)\n", codeOffset);
  std::fflush(stdout);
  return E_FAIL;
}

bool PlaybackSession::loadDirect3D8() {
  if (!d3d8Module) {
    d3d8Module = LoadSystemLibrary(L"d3d8.dll");
    if (d3d8Module)
      create8 = reinterpret_cast<Direct3DCreateFunction>(
          reinterpret_cast<void*>(GetProcAddress(d3d8Module, "Direct3DCreate8")));
  }
  return create8 != nullptr;
}

bool PlaybackSession::loadDirect3D9() {
  if (!d3d9Module) {
    d3d9Module = LoadSystemLibrary(L"d3d9.dll");
    if (d3d9Module)
      create9 = reinterpret_cast<Direct3DCreateFunction>(
          reinterpret_cast<void*>(GetProcAddress(d3d9Module, "Direct3DCreate9")));
  }
  return create9 != nullptr;
}

int32_t PlaybackSession::createDirect3D8(StreamFile** streams) {
  if (!loadDirect3D8()) return E_FAIL;
  Direct3DCreate8Payload p;
  if (!ReadPayload(streams, GlobalCmdDirect3DCreate8, p)) return E_FAIL;
  IUnknown* real = create8(p.SDKVersion);
  if (!real) return E_FAIL;
  if (!CreateDirect3D8Replay(real, table(), PlayerWindow())) {
    real->Release();
    return E_FAIL;
  }
  return 0;
}

int32_t PlaybackSession::createDirect3D9(StreamFile** streams) {
  if (!loadDirect3D9()) return E_FAIL;
  Direct3DCreate9Payload p;
  if (!ReadPayload(streams, GlobalCmdDirect3DCreate9, p)) return E_FAIL;
  IUnknown* real = create9(p.SDKVersion);
  if (!real) return E_FAIL;
  if (!CreateDirect3D9Replay(real, table(), PlayerWindow())) {
    real->Release();
    return E_FAIL;
  }
  return 0;
}
