// Lock geometry of Direct3D 8 surfaces, texture levels and volumes. A null rectangle or box
// means the whole object, sized by its description. Include only from Direct3D 8 code.
#pragma once
#include <d3d8.h>
#include "pixel_geometry.h"

void measureSurface(LockRecord& lock, IDirect3DSurface8* surface, const RECT* rect, D3DFORMAT format,
                    uint32_t bitsPerPixel);
void measureLevel(LockRecord& lock, IDirect3DTexture8* texture, UINT level, const RECT* rect, D3DFORMAT format,
                  uint32_t bitsPerPixel);
void measureLevel(LockRecord& lock, IDirect3DCubeTexture8* texture, UINT level, const RECT* rect,
                  D3DFORMAT format, uint32_t bitsPerPixel);
void measureVolume(BoxLockRecord& lock, IDirect3DVolume8* volume, const D3DBOX* box, D3DFORMAT format,
                   uint32_t bitsPerPixel);
void measureVolumeLevel(BoxLockRecord& lock, IDirect3DVolumeTexture8* texture, UINT level, const D3DBOX* box,
                        D3DFORMAT format, uint32_t bitsPerPixel);

// The real lock writes straight into the records.
inline D3DLOCKED_RECT* lockedRect(LockRecord& lock) { return reinterpret_cast<D3DLOCKED_RECT*>(&lock); }
inline D3DLOCKED_BOX* lockedBox(BoxLockRecord& lock) { return reinterpret_cast<D3DLOCKED_BOX*>(&lock); }
static_assert(offsetof(D3DLOCKED_RECT, pBits) == offsetof(LockRecord, bits), "D3DLOCKED_RECT layout");
static_assert(offsetof(D3DLOCKED_BOX, pBits) == offsetof(BoxLockRecord, bits), "D3DLOCKED_BOX layout");
