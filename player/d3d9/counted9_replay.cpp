// The handlers of the vertex-declaration and state-block replay objects; results are not
// examined. A state block's QueryInterface, AddRef and Release reach only the real object: no
// getter hands one out, and its replay object stays registered.
#include "records/resource_payloads.h"
#include "records/top_level_payloads.h"
#include "replay9_api.h"
#include "replay/replay_dispatch.h"
#include "state_block9_replay.h"
#include "vertex_declaration9_replay.h"

namespace {
// Codes 16 to 18 on a real object that may be missing; E_FAIL for every other code.
template <class Real>
int32_t ReplayCountedCall(Real* real, const AnsweredInterfaces& answered, uint16_t code, StreamFile** streams) {
  switch (code) {
    case CmdQueryInterface: {
      QueryInterfacePayload p;
      if (!ReadPayload(streams, code, p)) return E_FAIL;
      if (real) ReplayQueryInterface(real, p, answered);
      return 0;
    }
    case CmdAddRef: {
      AddRefPayload p;
      if (!ReadPayload(streams, code, p)) return E_FAIL;
      if (real) real->AddRef();
      return 0;
    }
    case CmdRelease: {
      ReleasePayload p;
      if (!ReadPayload(streams, code, p)) return E_FAIL;
      if (real) real->Release();
      return 0;
    }
    default: return E_FAIL;
  }
}

// The recorded call reads nothing; it is replayed on the real object when there is one.
template <uint16_t C>
bool ReadEmpty(StreamFile** streams) {
  EmptyPayload<C> p;
  return ReadPayload(streams, C, p);
}
}  // namespace

VertexDeclaration9Replay::VertexDeclaration9Replay(IDirect3DVertexDeclaration9* real, ReplayObject* device,
                                                   ObjectTable* table)
    : CountedObject9Replay(real, device, table), realDeclaration_(real) {}

int32_t VertexDeclaration9Replay::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case CmdGetDevice: return ReadEmpty<CmdGetDevice>(streams) ? replayGetDevice(realDeclaration_) : E_FAIL;
    // The elements were the game's to read; nothing to reproduce.
    case CmdGetDeclaration: return ReadEmpty<CmdGetDeclaration>(streams) ? 0 : E_FAIL;
    default: return handleCountedCommand(code, streams, VertexDeclaration9Interfaces);
  }
}

StateBlock9Replay::StateBlock9Replay(IDirect3DStateBlock9* real, ReplayObject* device, ObjectTable* table)
    : DeviceChild9Replay(table, device), realStateBlock_(real) {}

int32_t StateBlock9Replay::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case CmdGetDevice: return ReadEmpty<CmdGetDevice>(streams) ? replayGetDevice(realStateBlock_) : E_FAIL;
    case CmdCapture:
      if (!ReadEmpty<CmdCapture>(streams)) return E_FAIL;
      if (realStateBlock_) realStateBlock_->Capture();
      return 0;
    case CmdApply:
      if (!ReadEmpty<CmdApply>(streams)) return E_FAIL;
      if (realStateBlock_) realStateBlock_->Apply();
      return 0;
    default: return ReplayCountedCall(realStateBlock_, StateBlock9Interfaces, code, streams);
  }
}
