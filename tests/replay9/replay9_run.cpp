/*
 * Plays a capture through the shared run core, with a root handler that turns a recorded
 * Direct3DCreate9 into a real interface and its replay object, and that ends playback if either
 * cannot be made.
 */
#include "replay9_run.h"

#include <d3d9.h>
#include "device9_replay.h"
#include "records/global_payloads.h"
#include "replay_factory.h"

namespace {
constexpr int32_t Failure = static_cast<int32_t>(0x80004005u);

int32_t CreateDirect3D9Root(uint16_t code, StreamFile** streams, ObjectTable* table, HWND window) {
  Direct3DCreate9Payload p;
  if (!ReadPayload(streams, code, p)) return Failure;
  IDirect3D9* real = Direct3DCreate9(p.SDKVersion);
  if (!real) return Failure;
  if (CreateDirect3D9Replay(real, table, window)) return 0;
  // No replay object took over the interface, so its only reference is given back here.
  real->Release();
  return Failure;
}
}  // namespace

Replay9Run::Replay9Run(const std::string& folder)
    : ReplayRunCore(folder, GlobalCmdDirect3DCreate9, CreateDirect3D9Root) {}

Device9Replay* Replay9Run::device() const { return firstObject<Device9Replay>(); }
