/*
 * Gives the shared replay core its Direct3D 8 root: reads the creation record, makes the real
 * IDirect3D8 and wraps it in a replay object.
 */
#include "replay_run.h"

#include <d3d8.h>
#include "device8_replay.h"
#include "records/global_payloads.h"
#include "replay_factory.h"

namespace {
constexpr int32_t Failure = static_cast<int32_t>(0x80004005u);

int32_t CreateDirect3D8Root(uint16_t code, StreamFile** streams, ObjectTable* table, HWND window) {
  Direct3DCreate8Payload p;
  if (!ReadPayload(streams, code, p)) return Failure;
  IDirect3D8* real = Direct3DCreate8(p.SDKVersion);
  if (!real) return Failure;
  if (CreateDirect3D8Replay(real, table, window)) return 0;
  // No replay object was made, so the reference from Direct3DCreate8 is given back here.
  real->Release();
  return Failure;
}
}  // namespace

ReplayRun::ReplayRun(const std::string& folder)
    : ReplayRunCore(folder, GlobalCmdDirect3DCreate8, CreateDirect3D8Root) {}

Device8Replay* ReplayRun::device() const { return firstObject<Device8Replay>(); }
