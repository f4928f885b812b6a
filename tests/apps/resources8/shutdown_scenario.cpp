// Scenarios of games that read their buffers back and that shut down in an unusual order.
#include <cstring>
#include "resources8_game.h"

namespace {
struct Rhw {
  float x, y, z, rhw;
};
}  // namespace

// ProcessVertices writes the destination buffer behind the game's locks: a writable lock must
// show that output, and what the game then changes must be what the buffer holds afterwards.
void RunReadback(IDirect3DDevice8* device) {
  IDirect3DVertexBuffer8* source = nullptr;
  IDirect3DVertexBuffer8* processed = nullptr;
  if (FAILED(device->CreateVertexBuffer(3 * 12, 0, D3DFVF_XYZ, D3DPOOL_SYSTEMMEM, &source)) ||
      FAILED(device->CreateVertexBuffer(3 * sizeof(Rhw), 0, D3DFVF_XYZRHW, D3DPOOL_SYSTEMMEM, &processed))) {
    Report("readback buffers failed");
    return;
  }
  const float points[9] = {0.25f, 0.5f, 0.5f, -0.5f, 0.25f, 0.5f, 0.75f, -0.75f, 0.5f};
  BYTE* data = nullptr;
  source->Lock(0, 0, &data, 0);
  std::memcpy(data, points, sizeof(points));
  source->Unlock();
  device->SetVertexShader(D3DFVF_XYZ);
  device->SetStreamSource(0, source, 12);
  HRESULT hr = device->ProcessVertices(0, 0, 3, processed, 0);
  Rhw output[3] = {};
  processed->Lock(0, 0, &data, D3DLOCK_READONLY);
  std::memcpy(output, data, sizeof(output));
  processed->Unlock();
  bool produced = output[0].x != 0.0f || output[0].y != 0.0f;
  processed->Lock(sizeof(Rhw), sizeof(Rhw), &data, 0);  // a partial overwrite of vertex 1
  bool writableSees = std::memcmp(data, &output[1], sizeof(Rhw)) == 0;
  reinterpret_cast<Rhw*>(data)->z = 0.125f;
  processed->Unlock();
  output[1].z = 0.125f;
  processed->Lock(0, 0, &data, 0);
  bool holds = std::memcmp(data, output, sizeof(output)) == 0;
  processed->Unlock();
  Report("readback process=0x%08lx produced=%d writable=%d holds=%d", hr, produced, writableSees, holds);
  device->SetStreamSource(0, nullptr, 0);
  source->Release();
  processed->Release();
}

// Shutdown code that releases the device before its resources, as Wine's refcount tests do: the
// device, its IDirect3D8 and the resources stay usable through every pointer the game still has.
// Releases the device and `d3d`.
void RunShutdown(IDirect3DDevice8* device, IDirect3D8* d3d) {
  IDirect3DVertexBuffer8* buffer = nullptr;
  IDirect3DTexture8* texture = nullptr;
  device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &buffer);
  device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
  DWORD block = 0;
  device->CreateStateBlock(D3DSBT_ALL, &block);
  if (!buffer || !texture) {
    Report("shutdown objects failed");
    return;
  }
  device->Release();  // the resources still hold the real device
  device->AddRef();   // how the refcount tests read a count
  device->Release();
  D3DCAPS8 caps;
  HRESULT deviceCaps = device->GetDeviceCaps(&caps);
  HRESULT deleted = device->DeleteStateBlock(block);
  IDirect3DDevice8* got = nullptr;
  HRESULT getDevice = buffer->GetDevice(&got);
  bool same = got == device;
  HRESULT gotCaps = got ? got->GetDeviceCaps(&caps) : E_FAIL;
  if (got) got->Release();
  IDirect3D8* top = nullptr;
  HRESULT getTop = device->GetDirect3D(&top);
  bool sameTop = top == d3d;
  if (top) top->Release();
  d3d->Release();  // still held by the real device
  UINT adapters = top ? top->GetAdapterCount() : 0;
  BYTE* data = nullptr;
  HRESULT lock = buffer->Lock(0, 16, &data, 0);
  if (SUCCEEDED(lock)) std::memset(data, 0x5A, 16);
  buffer->Unlock();
  Report("shutdown device caps=0x%08lx getdevice=0x%08lx same=%d caps=0x%08lx deleted=0x%08lx", deviceCaps,
         getDevice, same, gotCaps, deleted);
  Report("shutdown top get=0x%08lx same=%d adapters=%d lock=0x%08lx", getTop, sameTop, adapters > 0, lock);
  buffer->Release();
  texture->Release();  // the real device goes with the last of them
  Report("shutdown done");
}
