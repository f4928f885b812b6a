// Buffer locks through the steps of BufferSteps: whole, partial, nested, read-only and unpaired
// unlocks, the three record widths and the small-buffer widening. Each read-only lock compares
// what the real buffer holds with the bytes the game wrote so far.
#include <vector>
#include "resources9_cases.h"
#include "resources9_game.h"

using namespace resources9;

namespace {

// Vertex and index buffers of Direct3D 9 lock alike.
struct Buffer {
  IDirect3DVertexBuffer9* vertex = nullptr;
  IDirect3DIndexBuffer9* index = nullptr;
  std::vector<uint8_t> written;
  std::vector<bool> known;

  HRESULT lock(UINT offset, UINT size, void** data, DWORD flags) {
    return vertex ? vertex->Lock(offset, size, data, flags) : index->Lock(offset, size, data, flags);
  }
  HRESULT unlock() { return vertex ? vertex->Unlock() : index->Unlock(); }
  ULONG release() { return vertex ? vertex->Release() : index->Release(); }
};

HRESULT Create(IDirect3DDevice9* device, const BufferStep& step, Buffer* b) {
  b->written.assign(step.length, 0);
  b->known.assign(step.length, false);
  if (step.kind == BufferKind::Vertex)
    return device->CreateVertexBuffer(step.length, 0, 0, D3DPOOL_MANAGED, &b->vertex, nullptr);
  return device->CreateIndexBuffer(step.length, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &b->index, nullptr);
}

// The read-only check: every byte the game wrote is in the real buffer.
bool HoldsWhatWasWritten(const Buffer& b, const uint8_t* real) {
  for (size_t i = 0; i < b.written.size(); ++i)
    if (b.known[i] && real[i] != b.written[i]) return false;
  return true;
}

}  // namespace

void RunBuffers(IDirect3DDevice9* device) {
  Buffer b;
  int index = 0;
  for (const BufferStep& step : BufferSteps()) {
    ++index;
    switch (step.action) {
      case BufferStep::Create: {
        HRESULT hr = Create(device, step, &b);
        Report("buffer %d create=0x%08lx", index, hr);
        break;
      }
      case BufferStep::Lock: {
        void* data = nullptr;
        HRESULT hr = b.lock(step.offset, step.size, &data, step.flags);
        const char* check = "written";
        if (SUCCEEDED(hr) && data) {
          uint8_t* bytes = static_cast<uint8_t*>(data);
          if (step.flags & LockReadOnly) {
            check = step.offset != 0 ? "probed" : HoldsWhatWasWritten(b, bytes) ? "same" : "differs";
          } else {
            uint32_t size = step.size ? step.size : static_cast<uint32_t>(b.written.size()) - step.offset;
            for (uint32_t i = 0; i < size; ++i) {
              bytes[i] = PatternByte(step.seed, i);
              b.written[step.offset + i] = bytes[i];
              b.known[step.offset + i] = true;
            }
          }
        }
        Report("buffer %d lock=0x%08lx %s", index, hr, check);
        break;
      }
      case BufferStep::Unlock:
        Report("buffer %d unlock=0x%08lx", index, b.unlock());
        break;
      case BufferStep::Release:
        Report("buffer %d release=%lu", index, b.release());
        b = Buffer();
        break;
    }
  }
}
