// Lifetimes, identity and the common resource methods: what the game sees must be the same with
// and without capture, and the streams must name each real object by one id.
#include <cstring>
#include "resources9_game.h"

namespace {

// The game's own private-data identifier.
const GUID GameDataKey = {0x5d1c9a37, 0x2b44, 0x4f6e, {0x90, 0x1a, 0x6c, 0x3e, 0x7b, 0x52, 0x88, 0x14}};

// Compares bare addresses. That works across a base and a derived interface because the Direct3D 9
// interfaces inherit singly, so both views of an object share one address. The result is an int to
// match %d in the reports.
int Same(const void* a, const void* b) { return a == b ? 1 : 0; }

// The output is cleared first, so a refused query that leaves it alone still reads as null. The
// cast converts nothing: `T` must be the interface that `riid` names or one of its bases, which is
// why the query table can use IUnknown throughout.
template <class T>
HRESULT Query(IUnknown* object, REFIID riid, T** out) {
  *out = nullptr;
  return object->QueryInterface(riid, reinterpret_cast<void**>(out));
}

// Creation gives the texture one reference, so plain COM counting reports 2, 1 and 0. The last
// Release gives up the creation reference, and the pointer is dead after it.
void TextureCounts(IDirect3DDevice9* device) {
  IDirect3DTexture9* texture = nullptr;
  HRESULT hr = device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr);
  if (FAILED(hr)) return Report("objects counts create=0x%08lx", hr);
  ULONG added = texture->AddRef();
  ULONG first = texture->Release();
  ULONG last = texture->Release();
  Report("objects counts addref=%lu release=%lu release=%lu", added, first, last);
}

// Asks for the same level, cube face and volume level twice and compares the pointers, then walks
// back up from these children to their container and device. Each getter that succeeds adds a
// reference, so everything fetched is released before the parents, whose final counts are then
// reported.
void LevelIdentity(IDirect3DDevice9* device) {
  IDirect3DTexture9* texture = nullptr;
  IDirect3DCubeTexture9* cube = nullptr;
  IDirect3DVolumeTexture9* volumeTexture = nullptr;
  device->CreateTexture(8, 8, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr);
  device->CreateCubeTexture(8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr);
  device->CreateVolumeTexture(4, 4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &volumeTexture, nullptr);
  if (!texture || !cube || !volumeTexture) return Report("objects levels create failed");
  IDirect3DSurface9 *a = nullptr, *b = nullptr, *faceA = nullptr, *faceB = nullptr;
  IDirect3DVolume9 *volumeA = nullptr, *volumeB = nullptr;
  texture->GetSurfaceLevel(1, &a);
  texture->GetSurfaceLevel(1, &b);
  cube->GetCubeMapSurface(D3DCUBEMAP_FACE_NEGATIVE_Y, 0, &faceA);
  cube->GetCubeMapSurface(D3DCUBEMAP_FACE_NEGATIVE_Y, 0, &faceB);
  volumeTexture->GetVolumeLevel(0, &volumeA);
  volumeTexture->GetVolumeLevel(0, &volumeB);
  // A failing getter leaves the game's pointer as it was.
  IDirect3DSurface9* untouched = reinterpret_cast<IDirect3DSurface9*>(0x1234);
  // The texture has levels 0 and 1, so index 5 is out of range. The marker address is only
  // compared, never called or released.
  HRESULT beyond = texture->GetSurfaceLevel(5, &untouched);
  Report("objects levels surface=%d face=%d volume=%d beyond=0x%08lx untouched=%d", Same(a, b), Same(faceA, faceB),
         Same(volumeA, volumeB), beyond, Same(untouched, reinterpret_cast<void*>(0x1234)));

  IDirect3DTexture9* container = nullptr;
  HRESULT textureContainer = a->GetContainer(IID_IDirect3DTexture9, reinterpret_cast<void**>(&container));
  IDirect3DBaseTexture9* baseContainer = nullptr;
  // Asks for the same parent through its base interface; the answer is expected at the same
  // address as the texture itself.
  HRESULT baseHr = a->GetContainer(IID_IDirect3DBaseTexture9, reinterpret_cast<void**>(&baseContainer));
  IDirect3DCubeTexture9* cubeContainer = nullptr;
  HRESULT cubeHr = faceA->GetContainer(IID_IDirect3DCubeTexture9, reinterpret_cast<void**>(&cubeContainer));
  IDirect3DVolumeTexture9* volumeContainer = nullptr;
  HRESULT volumeHr = volumeA->GetContainer(IID_IDirect3DVolumeTexture9, reinterpret_cast<void**>(&volumeContainer));
  IDirect3DBaseTexture9* volumeBase = nullptr;
  HRESULT volumeBaseHr = volumeA->GetContainer(IID_IDirect3DBaseTexture9, reinterpret_cast<void**>(&volumeBase));
  IUnknown* wrongContainer = nullptr;
  // The parent of a volume is a volume texture, so the 2D texture interface does not fit. The
  // pointer starts as null, so the report prints 0 for it unless the call hands something out.
  HRESULT wrongHr = volumeA->GetContainer(IID_IDirect3DTexture9, reinterpret_cast<void**>(&wrongContainer));
  Report("objects containers texture=0x%08lx,%d base=0x%08lx,%d cube=0x%08lx,%d volume=0x%08lx,%d "
         "volumebase=0x%08lx,%d wrong=0x%08lx,%d",
         textureContainer, Same(container, texture), baseHr, Same(baseContainer, texture), cubeHr,
         Same(cubeContainer, cube), volumeHr, Same(volumeContainer, volumeTexture), volumeBaseHr,
         Same(volumeBase, volumeTexture), wrongHr, wrongContainer ? 1 : 0);
  // A successful GetContainer adds a reference to the parent. Without these releases the parents'
  // counts at the end would be too high.
  if (volumeBase) volumeBase->Release();
  if (container) container->Release();
  if (baseContainer) baseContainer->Release();
  if (cubeContainer) cubeContainer->Release();
  if (volumeContainer) volumeContainer->Release();
  if (wrongContainer) wrongContainer->Release();

  IDirect3DDevice9* fromSurface = nullptr;
  IDirect3DDevice9* fromVolume = nullptr;
  // The children must name the very device pointer that the game created them through, not merely
  // some working device.
  HRESULT surfaceDevice = a->GetDevice(&fromSurface);
  HRESULT volumeDevice = volumeA->GetDevice(&fromVolume);
  Report("objects leveldevice surface=0x%08lx,%d volume=0x%08lx,%d", surfaceDevice, Same(fromSurface, device),
         volumeDevice, Same(fromVolume, device));
  if (fromSurface) fromSurface->Release();
  if (fromVolume) fromVolume->Release();

  a->Release();
  b->Release();
  faceA->Release();
  faceB->Release();
  volumeA->Release();
  volumeB->Release();
  // Each count is taken in its own statement because the order in which function arguments are
  // evaluated is not fixed, and three Release calls inside Report could run in any order.
  ULONG textureLeft = texture->Release();
  ULONG cubeLeft = cube->Release();
  ULONG volumeLeft = volumeTexture->Release();
  Report("objects levels release texture=%lu cube=%lu volume=%lu", textureLeft, cubeLeft, volumeLeft);
}

// Render target 0 of a new device is its back buffer, so all three pointers should be equal as
// long as no earlier code has set another target.
void DeviceSurfaces(IDirect3DDevice9* device) {
  IDirect3DSurface9 *backA = nullptr, *backB = nullptr, *target = nullptr;
  HRESULT hrA = device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backA);
  HRESULT hrB = device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backB);
  HRESULT hrT = device->GetRenderTarget(0, &target);
  IDirect3DDevice9* container = nullptr;
  // E_FAIL stands in when there is no back buffer to ask, so the report line is still written.
  HRESULT hrC = backA ? backA->GetContainer(IID_IDirect3DDevice9, reinterpret_cast<void**>(&container)) : E_FAIL;
  Report("objects backbuffer 0x%08lx 0x%08lx 0x%08lx same=%d target=%d container=0x%08lx,%d", hrA, hrB, hrT,
         Same(backA, backB), Same(backA, target), hrC, Same(container, device));
  if (container) container->Release();
  if (backA) backA->Release();
  if (backB) backB->Release();
  if (target) target->Release();
}

// Creates one object of several kinds, puts each through a table of interface queries, then calls
// the common resource methods on them. The objects are shared by all the steps and released only
// at the end, so a step sees what earlier ones have set.
void Queries(IDirect3DDevice9* device) {
  IDirect3DTexture9* texture = nullptr;
  IDirect3DSurface9* surface = nullptr;
  IDirect3DVertexBuffer9* buffer = nullptr;
  IDirect3DVolumeTexture9* volumeTexture = nullptr;
  IDirect3DVolume9* volume = nullptr;
  device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr);
  device->CreateOffscreenPlainSurface(8, 8, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &surface, nullptr);
  device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &buffer, nullptr);
  device->CreateVolumeTexture(4, 4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &volumeTexture, nullptr);
  if (!texture || !surface || !buffer || !volumeTexture) return Report("objects queries create failed");
  volumeTexture->GetVolumeLevel(0, &volume);
  // Rows mix interfaces that an object has with ones it lacks. "volume-resource" belongs to the
  // second kind, since IDirect3DVolume9 derives straight from IUnknown. The rows borrow their
  // pointers without adding references, so the objects must outlive the loop.
  struct Case {
    const char* name;
    IUnknown* object;
    const GUID* iid;
  } cases[] = {
      {"texture-unknown", texture, &IID_IUnknown},
      {"texture-texture", texture, &IID_IDirect3DTexture9},
      {"texture-base", texture, &IID_IDirect3DBaseTexture9},
      {"texture-resource", texture, &IID_IDirect3DResource9},
      {"texture-surface", texture, &IID_IDirect3DSurface9},
      {"surface-surface", surface, &IID_IDirect3DSurface9},
      {"surface-resource", surface, &IID_IDirect3DResource9},
      {"surface-texture", surface, &IID_IDirect3DTexture9},
      {"buffer-buffer", buffer, &IID_IDirect3DVertexBuffer9},
      {"buffer-resource", buffer, &IID_IDirect3DResource9},
      {"buffer-index", buffer, &IID_IDirect3DIndexBuffer9},
      {"volume-volume", volume, &IID_IDirect3DVolume9},
      {"volume-surface", volume, &IID_IDirect3DSurface9},
      {"volume-resource", volume, &IID_IDirect3DResource9},
  };
  for (const Case& c : cases) {
    IUnknown* answer = nullptr;
    HRESULT hr = Query(c.object, *c.iid, &answer);
    // A refused query leaves a null answer and so prints same=0; only an answer at the object's
    // own address prints 1.
    Report("objects query %s 0x%08lx same=%d", c.name, hr, Same(answer, c.object));
    if (answer) answer->Release();
  }

  // One call per statement: the records must come in this order.
  DWORD before = texture->SetPriority(255);
  // SetPriority returns the value it replaces, so this should give 255 and the later GetPriority
  // 256. The two values lie on either side of what one byte can hold.
  DWORD narrow = texture->SetPriority(256);
  DWORD wide = surface->SetPriority(7);
  DWORD priority = texture->GetPriority();
  Report("objects priority %lu %lu %lu get=%lu", before, narrow, wide, priority);
  D3DRESOURCETYPE textureType = texture->GetType();
  D3DRESOURCETYPE surfaceType = surface->GetType();
  D3DRESOURCETYPE bufferType = buffer->GetType();
  Report("objects types texture=%d surface=%d buffer=%d", textureType, surfaceType, bufferType);
  texture->PreLoad();
  // With a single level, 0 is the only level of detail in range. SetLOD returns the previous
  // setting, which is 0 on a new texture.
  DWORD lod = texture->SetLOD(0);
  DWORD lodNow = texture->GetLOD();
  DWORD levels = texture->GetLevelCount();
  Report("objects lod set=%lu get=%lu levels=%lu", lod, lodNow, levels);
  HRESULT filter = texture->SetAutoGenFilterType(D3DTEXF_POINT);
  D3DTEXTUREFILTERTYPE filterNow = texture->GetAutoGenFilterType();
  Report("objects autogen set=0x%08lx get=%d", filter, filterNow);
  // Like PreLoad, this returns nothing, so the report holds no trace of the call.
  texture->GenerateMipSubLevels();
  // Right, bottom and back are exclusive. The rectangle covers 4 x 4 texels from (1, 2); the box,
  // whose last two numbers are front and back, covers 2 x 2 texels in slices 1 and 2 of the 4.
  RECT dirty = {1, 2, 5, 6};
  D3DBOX box = {0, 0, 2, 2, 1, 3};
  HRESULT dirtyRect = texture->AddDirtyRect(&dirty);
  // Null marks the whole texture as dirty.
  HRESULT dirtyAll = texture->AddDirtyRect(nullptr);
  HRESULT dirtyBox = volumeTexture->AddDirtyBox(&box);
  Report("objects dirty rect=0x%08lx null=0x%08lx box=0x%08lx", dirtyRect, dirtyAll, dirtyBox);
  D3DSURFACE_DESC levelDesc = {};
  HRESULT levelDescHr = texture->GetLevelDesc(0, &levelDesc);
  IDirect3DCubeTexture9* cube = nullptr;
  HRESULT cubeDirty = E_FAIL;
  if (SUCCEEDED(device->CreateCubeTexture(8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr))) {
    cubeDirty = cube->AddDirtyRect(D3DCUBEMAP_FACE_POSITIVE_Z, &dirty);
    cube->Release();
  }
  Report("objects leveldesc 0x%08lx %ux%u cubedirty=0x%08lx", levelDescHr, levelDesc.Width, levelDesc.Height,
         cubeDirty);
  IDirect3DSurface9* drawn = nullptr;
  HRESULT dcHr = E_FAIL, releaseHr = E_FAIL;
  // GetDC does not accept formats with alpha, so the A8R8G8B8 `surface` cannot serve here and an
  // X8R8G8B8 one is made for it.
  if (SUCCEEDED(device->CreateOffscreenPlainSurface(8, 8, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &drawn, nullptr))) {
    HDC dc = nullptr;
    dcHr = drawn->GetDC(&dc);
    // ReleaseDC needs the handle from a GetDC that succeeded; otherwise `releaseHr` keeps E_FAIL.
    if (SUCCEEDED(dcHr)) releaseHr = drawn->ReleaseDC(dc);
    drawn->Release();
  }
  Report("objects dc get=0x%08lx release=0x%08lx", dcHr, releaseHr);
  IDirect3DDevice9* container = nullptr;
  // A plain offscreen surface belongs to no texture, so its container is the device.
  HRESULT containerHr = surface->GetContainer(IID_IDirect3DDevice9, reinterpret_cast<void**>(&container));
  Report("objects surfacecontainer 0x%08lx same=%d", containerHr, Same(container, device));
  if (container) container->Release();

  // The game's private data lies beside whatever the capture keeps in the resource.
  DWORD value = 0xC0FFEE42, back = 0, size = sizeof(back);
  HRESULT set = buffer->SetPrivateData(GameDataKey, &value, sizeof(value), 0);
  HRESULT get = buffer->GetPrivateData(GameDataKey, &back, &size);
  HRESULT freed = buffer->FreePrivateData(GameDataKey);
  // The data is gone by now, so this read should fail. The report compares `back` only afterwards,
  // which relies on the failed read leaving the value from the first one in place.
  HRESULT gone = buffer->GetPrivateData(GameDataKey, &back, &size);
  Report("objects privatedata set=0x%08lx get=0x%08lx value=%d free=0x%08lx gone=0x%08lx", set, get,
         back == value ? 1 : 0, freed, gone);

  IDirect3DDevice9* owner = nullptr;
  HRESULT hr = buffer->GetDevice(&owner);
  Report("objects getdevice 0x%08lx same=%d", hr, Same(owner, device));
  if (owner) owner->Release();
  D3DVERTEXBUFFER_DESC desc = {};
  buffer->GetDesc(&desc);
  D3DSURFACE_DESC surfaceDesc = {};
  surface->GetDesc(&surfaceDesc);
  Report("objects desc buffer=%u surface=%ux%u", desc.Size, surfaceDesc.Width, surfaceDesc.Height);

  // The volume goes before its volume texture, so the count reported for the texture no longer
  // includes a reference held through its child.
  volume->Release();
  ULONG textureLeft = texture->Release();
  ULONG surfaceLeft = surface->Release();
  ULONG bufferLeft = buffer->Release();
  ULONG volumeLeft = volumeTexture->Release();
  Report("objects queries release %lu %lu %lu %lu", textureLeft, surfaceLeft, bufferLeft, volumeLeft);
}

// A texture the game released while the device still uses it lives on in the runtime.
void BoundRelease(IDirect3DDevice9* device) {
  IDirect3DTexture9* texture = nullptr;
  if (FAILED(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr))) return;
  device->SetTexture(0, texture);
  // The game's only reference ends here and the pointer is not used again. The binding at stage 0
  // is what still needs the texture, and the next call removes it.
  ULONG released = texture->Release();
  device->SetTexture(0, nullptr);
  Report("objects bound release=%lu", released);
}

// The texture that GetTexture hands back is the one the game set, passed to the device again.
void FetchedTexture(IDirect3DDevice9* device) {
  IDirect3DTexture9* texture = nullptr;
  if (FAILED(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr))) return;
  device->SetTexture(0, texture);
  IDirect3DBaseTexture9* real = nullptr;
  device->GetTexture(0, &real);
  // Passes on the pointer that the device handed out, not the one from creation; reading stage 1
  // back then shows whether the identity survives the round trip.
  HRESULT set = device->SetTexture(1, real);
  IDirect3DBaseTexture9* again = nullptr;
  device->GetTexture(1, &again);
  Report("objects fetched set=0x%08lx same=%d,%d", set, real == texture, again == texture);
  // Both stages are emptied before the game gives up its three references: one from creation and
  // one from each GetTexture.
  device->SetTexture(0, nullptr);
  device->SetTexture(1, nullptr);
  if (again) again->Release();
  if (real) real->Release();
  texture->Release();
}

}  // namespace

// The scenarios share one device and run in the order of their report lines. The last two empty
// the texture stages they use, so no binding is left for whatever runs next.
void RunObjects(IDirect3DDevice9* device) {
  TextureCounts(device);
  LevelIdentity(device);
  DeviceSurfaces(device);
  Queries(device);
  BoundRelease(device);
  FetchedTexture(device);
}

// The device goes while a buffer lives on: the buffer still hands out a usable device.
void RunOrphan(IDirect3DDevice9* device) {
  // Uses up the caller's device reference once the buffer exists, so the caller must not release
  // the device again. If the buffer cannot be created, the device is left untouched.
  IDirect3DVertexBuffer9* buffer = nullptr;
  if (FAILED(device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &buffer, nullptr))) return;
  device->Release();  // the game's count of the device, not the runtime's, may differ here
  IDirect3DDevice9* after = nullptr;
  HRESULT hr = buffer->GetDevice(&after);
  // A flag for the report, 1 when a device came back, not an amount of memory.
  UINT textureMemory = after ? 1 : 0;
  if (after) {
    // Calls into the device to show that the pointer works. The result is dropped because it
    // differs between machines.
    after->GetAvailableTextureMem();
    after->Release();
  }
  Report("orphan getdevice 0x%08lx nonnull=%u", hr, textureMemory);
  // The buffer goes last, because until here it is what the device is reached through.
  Report("orphan buffer release %lu", buffer->Release());
}
