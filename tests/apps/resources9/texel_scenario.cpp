// Texel locks of every resource kind: each case writes the pattern of its seed into its region,
// unlocks, and reads the region back through a read-only lock of the real resource.
#include "resources9_cases.h"
#include "resources9_game.h"

using namespace resources9;

namespace {

// For two-dimensional targets slicePitch stays 0, which removes the slice term from the address
// computed in WalkRegion.
struct Locked {
  INT pitch = 0, slicePitch = 0;
  uint8_t* bits = nullptr;
};

// The resource of one case and the object its locks go to.
struct CaseResource {
  // Pointers a case does not use stay null. The level and face kinds fill two: the container and
  // the surface or volume taken from it, each with its own reference.
  IDirect3DTexture9* texture = nullptr;
  IDirect3DCubeTexture9* cube = nullptr;
  IDirect3DVolumeTexture9* volumeTexture = nullptr;
  IDirect3DSurface9* surface = nullptr;
  IDirect3DVolume9* volume = nullptr;

  // Gives back the child before its container. The pointers are not cleared, so this may run only
  // once per resource.
  void release() {
    if (surface) surface->Release();
    if (volume) volume->Release();
    if (texture) texture->Release();
    if (cube) cube->Release();
    if (volumeTexture) volumeTexture->Release();
  }
};

// On failure r may already hold a container whose child could not be fetched, so the caller must
// release r whatever the result.
HRESULT Create(IDirect3DDevice9* device, const TexelCase& c, CaseResource* r) {
  D3DFORMAT format = static_cast<D3DFORMAT>(c.format);
  const D3DPOOL pool = D3DPOOL_MANAGED;
  switch (c.target) {
    case Target::Texture:
      return device->CreateTexture(c.width, c.height, c.levels, 0, format, pool, &r->texture, nullptr);
    case Target::CubeFace:
      return device->CreateCubeTexture(c.width, c.levels, 0, format, pool, &r->cube, nullptr);
    case Target::VolumeTexture:
      return device->CreateVolumeTexture(c.width, c.height, c.depth, c.levels, 0, format, pool, &r->volumeTexture,
                                         nullptr);
    case Target::OffscreenSurface:
      // Offscreen plain surfaces cannot be made in the managed pool, so this kind uses system
      // memory, which is lockable too.
      return device->CreateOffscreenPlainSurface(c.width, c.height, format, D3DPOOL_SYSTEMMEM, &r->surface, nullptr);
    case Target::LevelSurface: {
      HRESULT hr = device->CreateTexture(c.width, c.height, c.levels, 0, format, pool, &r->texture, nullptr);
      return FAILED(hr) ? hr : r->texture->GetSurfaceLevel(c.level, &r->surface);
    }
    case Target::CubeFaceSurface: {
      HRESULT hr = device->CreateCubeTexture(c.width, c.levels, 0, format, pool, &r->cube, nullptr);
      return FAILED(hr) ? hr
                        : r->cube->GetCubeMapSurface(static_cast<D3DCUBEMAP_FACES>(c.face), c.level, &r->surface);
    }
    case Target::LevelVolume: {
      HRESULT hr = device->CreateVolumeTexture(c.width, c.height, c.depth, c.levels, 0, format, pool,
                                               &r->volumeTexture, nullptr);
      return FAILED(hr) ? hr : r->volumeTexture->GetVolumeLevel(c.level, &r->volume);
    }
  }
  return E_FAIL;
}

HRESULT Lock(const TexelCase& c, CaseResource& r, DWORD flags, Locked* out) {
  RECT rect = {c.left, c.top, c.right, c.bottom};
  D3DBOX box = {static_cast<UINT>(c.left), static_cast<UINT>(c.top), static_cast<UINT>(c.right),
                static_cast<UINT>(c.bottom), static_cast<UINT>(c.front), static_cast<UINT>(c.back)};
  // A null region asks the runtime for the whole level, and the coordinates of the case are then
  // ignored. Otherwise right, bottom and back are exclusive: left 4 and right 8 cover four texels.
  const RECT* pRect = c.whole ? nullptr : &rect;
  const D3DBOX* pBox = c.whole ? nullptr : &box;
  D3DLOCKED_RECT lockedRect = {};
  D3DLOCKED_BOX lockedBox = {};
  HRESULT hr = E_FAIL;
  switch (c.target) {
    case Target::Texture: hr = r.texture->LockRect(c.level, &lockedRect, pRect, flags); break;
    case Target::CubeFace:
      hr = r.cube->LockRect(static_cast<D3DCUBEMAP_FACES>(c.face), c.level, &lockedRect, pRect, flags);
      break;
    case Target::OffscreenSurface:
    case Target::LevelSurface:
    case Target::CubeFaceSurface: hr = r.surface->LockRect(&lockedRect, pRect, flags); break;
    case Target::VolumeTexture: hr = r.volumeTexture->LockBox(c.level, &lockedBox, pBox, flags); break;
    case Target::LevelVolume: hr = r.volume->LockBox(&lockedBox, pBox, flags); break;
  }
  // IsBoxTarget has to agree with the switch above, since only the structure that the chosen call
  // filled holds the result. Both start zeroed, so a target that matches no case yields null bits.
  if (IsBoxTarget(c.target)) {
    out->pitch = lockedBox.RowPitch;
    out->slicePitch = lockedBox.SlicePitch;
    out->bits = static_cast<uint8_t*>(lockedBox.pBits);
  } else {
    out->pitch = lockedRect.Pitch;
    out->bits = static_cast<uint8_t*>(lockedRect.pBits);
  }
  return hr;
}

// Must choose the same object and level as Lock for the same case, or the lock would stay open.
// The result is handed back unjudged, because callers also report unlocks that are expected to
// have no lock behind them.
HRESULT Unlock(const TexelCase& c, CaseResource& r) {
  switch (c.target) {
    case Target::Texture: return r.texture->UnlockRect(c.level);
    case Target::CubeFace: return r.cube->UnlockRect(static_cast<D3DCUBEMAP_FACES>(c.face), c.level);
    case Target::OffscreenSurface:
    case Target::LevelSurface:
    case Target::CubeFaceSurface: return r.surface->UnlockRect();
    case Target::VolumeTexture: return r.volumeTexture->UnlockBox(c.level);
    case Target::LevelVolume: return r.volume->UnlockBox();
  }
  return E_FAIL;
}

// Writes (or, with check, compares) the pattern over the region's rows; false on a mismatch.
bool WalkRegion(const Region& region, const Locked& locked, uint32_t seed, bool check) {
  // Counts pattern bytes across rows and slices without the padding between them. With rowBytes
  // 16, row 1 starts at index 16 whatever the pitch, so two locks with different pitches still
  // compare equal.
  uint32_t index = 0;
  for (uint32_t s = 0; s < region.slices; ++s) {
    for (uint32_t row = 0; row < region.rows; ++row) {
      // The locked pointer already addresses the region's first byte, so no left or top offset is
      // added. With pitch 64 and slicePitch 256, slice 1 row 2 starts at 256 + 128 = 384.
      uint8_t* line = locked.bits + s * locked.slicePitch + row * locked.pitch;
      for (uint32_t i = 0; i < region.rowBytes; ++i, ++index) {
        uint8_t expected = PatternByte(seed, index);
        if (!check) line[i] = expected;
        else if (line[i] != expected) return false;
      }
    }
  }
  return true;
}

void RunCase(IDirect3DDevice9* device, const TexelCase& c) {
  CaseResource r;
  HRESULT created = Create(device, c, &r);
  if (FAILED(created)) {
    Report("texel %s create=0x%08lx", c.name, created);
    r.release();
    return;
  }
  const Region region = RegionOf(c);
  Locked locked;
  HRESULT lockHr = Lock(c, r, c.readOnly ? LockReadOnly : 0, &locked);
  // Only a successful writable lock has memory to fill; a read-only case leaves the contents alone
  // and reports its readback as skip.
  if (SUCCEEDED(lockHr) && !c.readOnly) WalkRegion(region, locked, c.seed, false);
  HRESULT unlockHr = Unlock(c, r);
  const char* readback = "skip";
  if (!c.readOnly) {
    Locked check;
    // The first && keeps the walk from reading through a lock that failed; such a case reports
    // bad, just like a mismatch.
    bool same = SUCCEEDED(Lock(c, r, LockReadOnly, &check)) && WalkRegion(region, check, c.seed, true);
    Unlock(c, r);
    readback = same ? "ok" : "bad";
  }
  Report("texel %s lock=0x%08lx unlock=0x%08lx readback=%s", c.name, lockHr, unlockHr, readback);
  r.release();
}

// Two levels of one texture locked at once, the inner one unlocked first.
void RunNested(IDirect3DDevice9* device) {
  IDirect3DTexture9* texture = nullptr;
  if (FAILED(device->CreateTexture(16, 16, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr))) return;
  TexelCase outer = {"nested-outer", Target::Texture, FormatA8R8G8B8, 16, 16, 1, 2, 0, 0, true,
                     0, 0, 0, 0, 0, 0, false, NestedOuterSeed};
  // The copy differs in level and seed alone, so data that ended up in the wrong level would fail
  // the comparison below. Level 0 is 16x16 and level 1 is 8x8, or 64 and 32 bytes per row of
  // four-byte texels.
  TexelCase inner = outer;
  inner.level = 1;
  inner.seed = NestedInnerSeed;
  CaseResource r;
  // Only lent to r so that Lock and Unlock can be used; r.release() is not called, and the texture
  // is released once at the end.
  r.texture = texture;
  Locked a, b;
  // Both locks are taken before either level is written, so two locked pointers are live at the
  // same time.
  HRESULT hrA = Lock(outer, r, 0, &a);
  HRESULT hrB = Lock(inner, r, 0, &b);
  if (SUCCEEDED(hrA)) WalkRegion(RegionOf(outer), a, outer.seed, false);
  if (SUCCEEDED(hrB)) WalkRegion(RegionOf(inner), b, inner.seed, false);
  Unlock(inner, r);
  Unlock(outer, r);
  Locked checkA, checkB;
  // Reading back starts only after both levels are unlocked, so it sees what the finished unlocks
  // left behind.
  bool same = SUCCEEDED(Lock(outer, r, LockReadOnly, &checkA)) && WalkRegion(RegionOf(outer), checkA, outer.seed, true);
  Unlock(outer, r);
  same = same && SUCCEEDED(Lock(inner, r, LockReadOnly, &checkB)) &&
         WalkRegion(RegionOf(inner), checkB, inner.seed, true);
  Unlock(inner, r);
  Report("texel nested lock=0x%08lx lock=0x%08lx readback=%s", hrA, hrB, same ? "ok" : "bad");
  texture->Release();
}

// Unlocks without a successful lock pending: they must capture nothing.
void RunStray(IDirect3DDevice9* device) {
  IDirect3DTexture9* texture = nullptr;
  if (FAILED(device->CreateTexture(16, 16, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr))) return;
  // Level 0 exists but has not been locked yet, so this unlock has no partner.
  HRESULT neverLocked = texture->UnlockRect(0);
  D3DLOCKED_RECT locked = {};
  // The texture has levels 0 and 1 only, so level 9 tests a lock and an unlock outside the chain.
  HRESULT beyond = texture->LockRect(9, &locked, nullptr, 0);
  HRESULT beyondUnlock = texture->UnlockRect(9);
  TexelCase c = {"stray", Target::Texture, FormatA8R8G8B8, 16, 16, 1, 2, 0, 0, true, 0, 0, 0, 0, 0, 0, false, StraySeed};
  CaseResource r;
  r.texture = texture;
  Locked l;
  // A real lock and write follow the stray calls, giving the first unlock below a partner and
  // leaving the second without one.
  if (SUCCEEDED(Lock(c, r, 0, &l))) WalkRegion(RegionOf(c), l, c.seed, false);
  HRESULT first = Unlock(c, r);
  HRESULT second = Unlock(c, r);
  Report("texel stray never=0x%08lx beyond=0x%08lx beyondunlock=0x%08lx first=0x%08lx second=0x%08lx", neverLocked,
         beyond, beyondUnlock, first, second);
  texture->Release();
}

}  // namespace

// Table cases run first, each on a resource of its own, then the two scenarios that need a special
// order of locks. Failures are only reported, so a bad case does not stop the ones after it.
void RunTexels(IDirect3DDevice9* device) {
  for (const TexelCase& c : TexelCases()) RunCase(device, c);
  RunNested(device);
  RunStray(device);
}
