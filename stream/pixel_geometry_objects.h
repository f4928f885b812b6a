// Lock geometry of a surface, texture level or volume of either API, over the interface types
// of the API that instantiates it (through pixel_geometry8.h or pixel_geometry9.h); each
// description type (D3DSURFACE_DESC, D3DVOLUME_DESC) follows from the interface's own GetDesc
// or GetLevelDesc. A null rectangle or box means the whole object, sized by its description. A
// failed description call leaves a zero size, so a null region then moves nothing; so does a
// region that does not lie inside the object, whose memory the lock may not have handed out.
#pragma once
#include <cstddef>
#include <windows.h>
#include "pixel_geometry.h"

namespace pixel_geometry_detail {

// Sizes, not descriptions: both APIs name their differing description structs alike, so no
// template here may take one as its only API-specific argument.
inline void measureRect(LockRecord& lock, const RECT* rect, uint32_t width, uint32_t height, uint32_t format,
                        uint32_t bitsPerPixel) {
  if (!RectInside(rect, width, height, format))
    lock.rowBytes = lock.rows = 0;
  else if (rect)
    measureRegion(lock, LockExtent(rect->left, rect->right), LockExtent(rect->top, rect->bottom), format, bitsPerPixel);
  else
    measureRegion(lock, width, height, format, bitsPerPixel);
}

template <class Box>
void measureBox(BoxLockRecord& lock, const Box* box, uint32_t width, uint32_t height, uint32_t depth, uint32_t format,
                uint32_t bitsPerPixel) {
  if (!BoxInside(box, width, height, depth, format))
    lock.rowBytes = lock.rows = lock.slices = 0;
  else if (box)
    measureRegion(lock, BoxExtent(box->Left, box->Right), BoxExtent(box->Top, box->Bottom),
                  BoxExtent(box->Front, box->Back), format, bitsPerPixel);
  else
    measureRegion(lock, width, height, depth, format, bitsPerPixel);
}

// The description type that an interface's GetDesc or GetLevelDesc fills in.
template <class Interface, class Desc>
Desc describedBy(HRESULT (STDMETHODCALLTYPE Interface::*)(Desc*));
template <class Interface, class Desc>
Desc describedBy(HRESULT (STDMETHODCALLTYPE Interface::*)(UINT, Desc*));

// Lets a record stand where the real lock wants its D3DLOCKED_RECT or D3DLOCKED_BOX, which
// begins with the same fields, so that the lock writes straight into the record.
template <class Record>
struct LockedInto {
  Record* record;
  template <class Locked>
  operator Locked*() const {
    static_assert(offsetof(Locked, pBits) == offsetof(Record, bits), "locked layout");
    return reinterpret_cast<Locked*>(record);
  }
};

}  // namespace pixel_geometry_detail

inline pixel_geometry_detail::LockedInto<LockRecord> lockedRect(LockRecord& lock) { return {&lock}; }
inline pixel_geometry_detail::LockedInto<BoxLockRecord> lockedBox(BoxLockRecord& lock) { return {&lock}; }

template <class Surface>
void measureSurface(LockRecord& lock, Surface* surface, const RECT* rect, uint32_t format, uint32_t bitsPerPixel) {
  decltype(pixel_geometry_detail::describedBy(&Surface::GetDesc)) desc = {};
  if (!surface || FAILED(surface->GetDesc(&desc))) desc = {};
  pixel_geometry_detail::measureRect(lock, rect, desc.Width, desc.Height, format, bitsPerPixel);
}

// A texture level or a cube-texture face level.
template <class Texture>
void measureLevel(LockRecord& lock, Texture* texture, UINT level, const RECT* rect, uint32_t format,
                  uint32_t bitsPerPixel) {
  decltype(pixel_geometry_detail::describedBy(&Texture::GetLevelDesc)) desc = {};
  if (!texture || FAILED(texture->GetLevelDesc(level, &desc))) desc = {};
  pixel_geometry_detail::measureRect(lock, rect, desc.Width, desc.Height, format, bitsPerPixel);
}

template <class Volume, class Box>
void measureVolume(BoxLockRecord& lock, Volume* volume, const Box* box, uint32_t format, uint32_t bitsPerPixel) {
  decltype(pixel_geometry_detail::describedBy(&Volume::GetDesc)) desc = {};
  if (!volume || FAILED(volume->GetDesc(&desc))) desc = {};
  pixel_geometry_detail::measureBox(lock, box, desc.Width, desc.Height, desc.Depth, format, bitsPerPixel);
}

template <class Texture, class Box>
void measureVolumeLevel(BoxLockRecord& lock, Texture* texture, UINT level, const Box* box, uint32_t format,
                        uint32_t bitsPerPixel) {
  decltype(pixel_geometry_detail::describedBy(&Texture::GetLevelDesc)) desc = {};
  if (!texture || FAILED(texture->GetLevelDesc(level, &desc))) desc = {};
  pixel_geometry_detail::measureBox(lock, box, desc.Width, desc.Height, desc.Depth, format, bitsPerPixel);
}
