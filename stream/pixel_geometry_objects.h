// Lock geometry of a surface, texture level or volume of either API, over the interface and
// description types (D3DSURFACE_DESC, D3DVOLUME_DESC) of the API that instantiates it; only
// pixel_geometry8.cpp and pixel_geometry9.cpp do. A null rectangle or box means the whole
// object, sized by its description. A failed description call leaves a zero size, so a null
// region then moves nothing.
#pragma once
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

}  // namespace pixel_geometry_detail

template <class Desc, class Surface>
void MeasureSurfaceLock(LockRecord& lock, Surface* surface, const RECT* rect, uint32_t format, uint32_t bitsPerPixel) {
  Desc desc = {};
  if (!surface || FAILED(surface->GetDesc(&desc))) desc = Desc{};
  pixel_geometry_detail::measureRect(lock, rect, desc.Width, desc.Height, format, bitsPerPixel);
}

template <class Desc, class Texture>
void MeasureLevelLock(LockRecord& lock, Texture* texture, UINT level, const RECT* rect, uint32_t format,
                      uint32_t bitsPerPixel) {
  Desc desc = {};
  if (!texture || FAILED(texture->GetLevelDesc(level, &desc))) desc = Desc{};
  pixel_geometry_detail::measureRect(lock, rect, desc.Width, desc.Height, format, bitsPerPixel);
}

template <class Desc, class Volume, class Box>
void MeasureVolumeLock(BoxLockRecord& lock, Volume* volume, const Box* box, uint32_t format, uint32_t bitsPerPixel) {
  Desc desc = {};
  if (!volume || FAILED(volume->GetDesc(&desc))) desc = Desc{};
  pixel_geometry_detail::measureBox(lock, box, desc.Width, desc.Height, desc.Depth, format, bitsPerPixel);
}

template <class Desc, class Texture, class Box>
void MeasureVolumeLevelLock(BoxLockRecord& lock, Texture* texture, UINT level, const Box* box, uint32_t format,
                            uint32_t bitsPerPixel) {
  Desc desc = {};
  if (!texture || FAILED(texture->GetLevelDesc(level, &desc))) desc = Desc{};
  pixel_geometry_detail::measureBox(lock, box, desc.Width, desc.Height, desc.Depth, format, bitsPerPixel);
}
