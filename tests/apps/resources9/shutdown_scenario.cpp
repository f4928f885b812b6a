// Scenarios of games that read their buffers back and that shut down in an unusual order.
#include <cstring>
#include "resources9_game.h"

namespace {
struct Rhw {
  float x, y, z, rhw;
};
}  // namespace

// ProcessVertices writes the destination buffer behind the game's locks: a writable lock must
// show that output, and what the game then changes must be what the buffer holds afterwards.
void RunReadback(IDirect3DDevice9* device) {
  IDirect3DVertexBuffer9* source = nullptr;
  IDirect3DVertexBuffer9* processed = nullptr;
  if (FAILED(device->CreateVertexBuffer(3 * 12, 0, D3DFVF_XYZ, D3DPOOL_SYSTEMMEM, &source, nullptr)) ||
      FAILED(device->CreateVertexBuffer(3 * sizeof(Rhw), 0, D3DFVF_XYZRHW, D3DPOOL_SYSTEMMEM, &processed, nullptr))) {
    Report("readback buffers failed");
    return;
  }
  const float points[9] = {0.25f, 0.5f, 0.5f, -0.5f, 0.25f, 0.5f, 0.75f, -0.75f, 0.5f};
  void* data = nullptr;
  source->Lock(0, 0, &data, 0);
  std::memcpy(data, points, sizeof(points));
  source->Unlock();
  device->SetFVF(D3DFVF_XYZ);
  device->SetStreamSource(0, source, 0, 12);
  HRESULT hr = device->ProcessVertices(0, 0, 3, processed, nullptr, 0);
  Rhw output[3] = {};
  processed->Lock(0, 0, &data, D3DLOCK_READONLY);
  std::memcpy(output, data, sizeof(output));
  processed->Unlock();
  bool produced = output[0].x != 0.0f || output[0].y != 0.0f;
  processed->Lock(sizeof(Rhw), sizeof(Rhw), &data, 0);  // a partial overwrite of vertex 1
  bool writableSees = std::memcmp(data, &output[1], sizeof(Rhw)) == 0;
  static_cast<Rhw*>(data)->z = 0.125f;
  processed->Unlock();
  output[1].z = 0.125f;
  processed->Lock(0, 0, &data, 0);
  bool holds = std::memcmp(data, output, sizeof(output)) == 0;
  processed->Unlock();
  Report("readback process=0x%08lx produced=%d writable=%d holds=%d", hr, produced, writableSees, holds);
  device->SetStreamSource(0, nullptr, 0, 0);
  source->Release();
  processed->Release();
}

// Shutdown code that releases the device before its resources, as Wine's refcount tests do: the
// device, its IDirect3D and its objects stay usable through every pointer the game still has.
// Releases the device and `d3d`.
void RunShutdown(IDirect3DDevice9* device, IDirect3D9* d3d) {
  IDirect3DVertexBuffer9* buffer = nullptr;
  IDirect3DTexture9* texture = nullptr;
  IDirect3DVertexDeclaration9* declaration = nullptr;
  IDirect3DStateBlock9* block = nullptr;
  const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
                                        D3DDECL_END()};
  device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &buffer, nullptr);
  device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr);
  device->CreateVertexDeclaration(elements, &declaration);
  device->CreateStateBlock(D3DSBT_ALL, &block);
  if (!buffer || !texture || !declaration || !block) {
    Report("shutdown objects failed");
    return;
  }
  // A bound declaration released until its count says 0, and once more, then unbound.
  device->SetVertexDeclaration(declaration);
  ULONG first = declaration->Release();
  ULONG second = first ? declaration->Release() : 0;
  declaration->Release();
  device->SetVertexDeclaration(nullptr);
  Report("shutdown declaration released %lu", second);

  device->Release();  // the resources still hold the real device
  device->AddRef();   // how the refcount tests read a count
  device->Release();
  D3DCAPS9 caps;
  HRESULT deviceCaps = device->GetDeviceCaps(&caps);
  IDirect3DDevice9* got = nullptr;
  HRESULT getDevice = buffer->GetDevice(&got);
  bool same = got == device;
  HRESULT gotCaps = got ? got->GetDeviceCaps(&caps) : E_FAIL;
  if (got) got->Release();
  IDirect3D9* top = nullptr;
  HRESULT getTop = device->GetDirect3D(&top);
  bool sameTop = top == d3d;
  if (top) top->Release();
  d3d->Release();  // still held by the real device
  UINT adapters = top ? top->GetAdapterCount() : 0;
  void* data = nullptr;
  HRESULT lock = buffer->Lock(0, 16, &data, 0);
  if (SUCCEEDED(lock)) std::memset(data, 0x5A, 16);
  buffer->Unlock();
  Report("shutdown device caps=0x%08lx getdevice=0x%08lx same=%d caps=0x%08lx", deviceCaps, getDevice, same,
         gotCaps);
  Report("shutdown top get=0x%08lx same=%d adapters=%d lock=0x%08lx", getTop, sameTop, adapters > 0, lock);
  block->Release();
  buffer->Release();
  texture->Release();  // the real device goes with the last of them
  Report("shutdown done");
}
