// Identity and lifetime of resource intercepts: reference counts, GetDevice, queries,
// priorities, private data, surfaces handed out twice, containers, resources that the device
// keeps alive after the game's last release, and real objects passed where intercepts belong.
// The tests find the objects by kind in this creation order:
//   texture counted, vertex buffer asked for its device, texture queried (and its level 0
//   surface), back buffer, depth stencil, texture bound, vertex buffer bound, texture fetched
//   (and its level 0 surface); then the orphan scenario's texture.
#include <cstring>
#include "resources8_game.h"

namespace {

const GUID GameGuid = {0x1b2c3d4e, 0x5f60, 0x4718, {0x89, 0x9a, 0xab, 0xbc, 0xcd, 0xde, 0xef, 0xf0}};

void CountedTexture(IDirect3DDevice8* device) {
  IDirect3DTexture8* texture = nullptr;
  device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
  ULONG added = texture->AddRef();
  ULONG first = texture->Release();
  ULONG last = texture->Release();
  Report("counted addref=%lu release=%lu release=%lu", added, first, last);
}

void DeviceOfBuffer(IDirect3DDevice8* device) {
  IDirect3DVertexBuffer8* buffer = nullptr;
  device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &buffer);
  IDirect3DDevice8* got = nullptr;
  HRESULT hr = buffer->GetDevice(&got);
  bool same = got == device;
  if (got) got->Release();
  HRESULT nullHr = buffer->GetDevice(nullptr);
  Report("getdevice hr=0x%08lx same=%d null=0x%08lx", hr, same, nullHr);
  buffer->Release();
}

void QueriedTexture(IDirect3DDevice8* device) {
  IDirect3DTexture8* texture = nullptr;
  device->CreateTexture(8, 8, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
  void* resource = nullptr;
  void* base = nullptr;
  void* surface = reinterpret_cast<void*>(1);
  HRESULT hrResource = texture->QueryInterface(IID_IDirect3DResource8, &resource);
  HRESULT hrBase = texture->QueryInterface(IID_IDirect3DBaseTexture8, &base);
  HRESULT hrSurface = texture->QueryInterface(IID_IDirect3DSurface8, &surface);
  Report("query resource=0x%08lx same=%d base=0x%08lx same=%d surface=0x%08lx null=%d", hrResource,
         resource == texture, hrBase, base == texture, hrSurface, surface == nullptr);
  if (resource) static_cast<IUnknown*>(resource)->Release();
  if (base) static_cast<IUnknown*>(base)->Release();

  DWORD before = texture->SetPriority(255);
  DWORD previous = texture->SetPriority(256);
  DWORD now = texture->GetPriority();
  Report("priority before=%lu previous=%lu now=%lu", before, previous, now);

  const char data[8] = {'p', 'r', 'i', 'v', 'a', 't', 'e', '!'};
  char back[8] = {};
  DWORD size = sizeof(back);
  HRESULT set = texture->SetPrivateData(GameGuid, data, sizeof(data), 0);
  HRESULT get = texture->GetPrivateData(GameGuid, back, &size);
  HRESULT freed = texture->FreePrivateData(GameGuid);
  Report("private set=0x%08lx get=0x%08lx size=%lu same=%d free=0x%08lx", set, get, size,
         std::memcmp(data, back, sizeof(data)) == 0, freed);

  IDirect3DSurface8* first = nullptr;
  IDirect3DSurface8* second = nullptr;
  texture->GetSurfaceLevel(0, &first);
  texture->GetSurfaceLevel(0, &second);
  void* asTexture = nullptr;
  void* asDevice = nullptr;
  void* asBase = nullptr;
  HRESULT hrTexture = first->GetContainer(IID_IDirect3DTexture8, &asTexture);
  HRESULT hrDevice = first->GetContainer(IID_IDirect3DDevice8, &asDevice);
  HRESULT hrBaseContainer = first->GetContainer(IID_IDirect3DBaseTexture8, &asBase);
  Report("level same=%d container texture=0x%08lx same=%d device=0x%08lx same=%d base=0x%08lx same=%d",
         first == second, hrTexture, asTexture == texture, hrDevice, asDevice == device, hrBaseContainer,
         asBase == texture);
  if (asTexture) static_cast<IUnknown*>(asTexture)->Release();
  if (asDevice) static_cast<IUnknown*>(asDevice)->Release();
  if (asBase) static_cast<IUnknown*>(asBase)->Release();
  second->Release();
  first->Release();
  texture->Release();
}

void DeviceSurfaces(IDirect3DDevice8* device) {
  IDirect3DSurface8* back1 = nullptr;
  IDirect3DSurface8* back2 = nullptr;
  IDirect3DSurface8* target = nullptr;
  IDirect3DSurface8* depth = nullptr;
  device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back1);
  device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back2);
  device->GetRenderTarget(&target);
  device->GetDepthStencilSurface(&depth);
  void* container = nullptr;
  HRESULT hrContainer = back1->GetContainer(IID_IDirect3DDevice8, &container);
  Report("backbuffer same=%d target=%d depth=%d container=0x%08lx device=%d", back1 == back2, target == back1,
         depth != nullptr && depth != back1, hrContainer, container == device);
  if (container) static_cast<IUnknown*>(container)->Release();
  depth->Release();
  target->Release();
  back2->Release();
  back1->Release();
}

// The game lets go while the device still uses them; the runtime lets go at the unbinding.
void BoundResources(IDirect3DDevice8* device) {
  IDirect3DTexture8* texture = nullptr;
  IDirect3DVertexBuffer8* buffer = nullptr;
  device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
  device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &buffer);
  device->SetTexture(0, texture);
  device->SetStreamSource(0, buffer, 16);
  ULONG textureCount = texture->Release();
  ULONG bufferCount = buffer->Release();
  HRESULT unbindTexture = device->SetTexture(0, nullptr);
  HRESULT unbindBuffer = device->SetStreamSource(0, nullptr, 0);
  Report("bound texture=%lu buffer=%lu unbind=0x%08lx unbind=0x%08lx", textureCount, bufferCount, unbindTexture,
         unbindBuffer);
}

// GetTexture hands back the texture that the game set: passed on, and asked for its level, it
// is the game's own intercept.
void FetchedTexture(IDirect3DDevice8* device) {
  IDirect3DTexture8* texture = nullptr;
  IDirect3DSurface8* level = nullptr;
  device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
  texture->GetSurfaceLevel(0, &level);
  device->SetTexture(0, texture);
  IDirect3DBaseTexture8* fetched = nullptr;
  device->GetTexture(0, &fetched);
  HRESULT set = device->SetTexture(1, fetched);
  IDirect3DSurface8* fetchedLevel = nullptr;
  if (fetched) static_cast<IDirect3DTexture8*>(fetched)->GetSurfaceLevel(0, &fetchedLevel);
  Report("fetched same=%d settexture=0x%08lx level=%d", fetched == texture, set, fetchedLevel == level);
  device->SetTexture(1, nullptr);
  device->SetTexture(0, nullptr);
  if (fetchedLevel) fetchedLevel->Release();
  if (fetched) fetched->Release();
  level->Release();
  texture->Release();
}

}  // namespace

void RunObjects(IDirect3DDevice8* device) {
  CountedTexture(device);
  DeviceOfBuffer(device);
  QueriedTexture(device);
  DeviceSurfaces(device);
  BoundResources(device);
  FetchedTexture(device);
}

// The game releases its device for good while a texture lives on: the texture can no longer
// hand out the device intercept, only the real device that the runtime keeps for it.
void RunOrphan(IDirect3DDevice8* device) {
  IDirect3DTexture8* texture = nullptr;
  device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
  ULONG deviceCount = device->Release();
  IDirect3DDevice8* got = nullptr;
  HRESULT hr = texture->GetDevice(&got);
  bool other = got != nullptr && got != device;  // compared, never called
  D3DCAPS8 caps;
  HRESULT usable = got ? got->GetDeviceCaps(&caps) : E_FAIL;
  Report("orphan device=%lu getdevice=0x%08lx other=%d usable=0x%08lx", deviceCount, hr, other, usable);
  if (got) got->Release();
  texture->Release();
}
