// Buffer locks: writable locks fill their range through the pointer they get, read-only locks
// compare the real buffer with a model of everything written.
#include <cstring>
#include <vector>
#include "resources8_cases.h"
#include "resources8_game.h"

using namespace resources8;

namespace {

// At most one of the two pointers is meant to be set. Each call goes to the vertex buffer if there
// is one and otherwise to the index buffer, so a Create step has to succeed before any other step
// runs.
struct Buffer {
  IDirect3DVertexBuffer8* vertices = nullptr;
  IDirect3DIndexBuffer8* indices = nullptr;
  std::vector<uint8_t> model;  // what the game has written so far

  HRESULT lock(UINT offset, UINT size, BYTE** data, DWORD flags) {
    return vertices ? vertices->Lock(offset, size, data, flags) : indices->Lock(offset, size, data, flags);
  }
  HRESULT unlock() { return vertices ? vertices->Unlock() : indices->Unlock(); }
  // Clears both pointers whatever count comes back, so a later Create may choose the other kind; a
  // leftover vertex pointer would win over a new index buffer.
  ULONG release() {
    ULONG count = vertices ? vertices->Release() : indices->Release();
    vertices = nullptr;
    indices = nullptr;
    return count;
  }
};

struct PendingLock {
  BYTE* data;
  uint32_t offset, size, seed;
  bool readOnly;
};

}  // namespace

void RunBuffers(IDirect3DDevice8* device) {
  Buffer buffer;
  std::vector<PendingLock> pending;
  int step = 0;
  for (const BufferStep& s : BufferSteps()) {
    // Counted from 1 over steps of every kind, so a reported number is the position in the step
    // list.
    ++step;
    switch (s.action) {
      case BufferStep::Create: {
        HRESULT hr = s.kind == BufferKind::Vertex
                         ? device->CreateVertexBuffer(s.length, 0, 0, D3DPOOL_MANAGED, &buffer.vertices)
                         : device->CreateIndexBuffer(s.length, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &buffer.indices);
        // Bytes not written yet are expected to read as zero.
        buffer.model.assign(s.length, 0);
        Report("buffer %d create=0x%08lx", step, hr);
        break;
      }
      case BufferStep::Lock: {
        BYTE* data = nullptr;
        HRESULT hr = buffer.lock(s.offset, s.size, &data, s.flags);
        // Size 0 means up to the end: offset 16 in a 64-byte buffer gives 48. The offset must not
        // exceed the length, or the unsigned subtraction wraps.
        uint32_t size = s.size ? s.size : static_cast<uint32_t>(buffer.model.size()) - s.offset;
        bool readOnly = (s.flags & LockReadOnly) != 0;
        const char* content = "-";
        if (SUCCEEDED(hr) && data && readOnly) {
          content = std::memcmp(data, buffer.model.data() + s.offset, size) == 0 ? "ok" : "bad";
        } else if (SUCCEEDED(hr) && data) {
          std::vector<uint8_t> block = PatternBlock(s.seed, size);
          std::memcpy(data, block.data(), size);
          // The model changes while the lock is still held, so a nested read-only lock already
          // expects these bytes.
          std::memcpy(buffer.model.data() + s.offset, block.data(), size);
        }
        pending.push_back(PendingLock{data, s.offset, size, s.seed, readOnly});
        Report("buffer %d lock=0x%08lx content=%s", step, hr, content);
        break;
      }
      case BufferStep::Unlock: {
        HRESULT hr = buffer.unlock();
        // An unlock step may come without a lock, and pop_back on an empty vector is undefined.
        if (!pending.empty()) pending.pop_back();
        Report("buffer %d unlock=0x%08lx", step, hr);
        break;
      }
      case BufferStep::Release:
        Report("buffer %d release=%lu", step, buffer.release());
        break;
    }
  }
}
