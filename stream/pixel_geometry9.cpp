#include "pixel_geometry9.h"
#include "pixel_geometry_objects.h"

// The Direct3D 8 table without W11V11U10, plus the formats that Direct3D 9 added.
uint32_t FormatBitsPerPixel9(uint32_t format) {
  switch (static_cast<D3DFORMAT>(format)) {
    case D3DFMT_A32B32G32R32F:
      return 128;
    case D3DFMT_A16B16G16R16: case D3DFMT_Q16W16V16U16: case D3DFMT_A16B16G16R16F: case D3DFMT_G32R32F:
      return 64;
    case D3DFMT_A8R8G8B8: case D3DFMT_X8R8G8B8: case D3DFMT_A2B10G10R10: case D3DFMT_G16R16:
    case D3DFMT_X8L8V8U8: case D3DFMT_Q8W8V8U8: case D3DFMT_V16U16:
    case D3DFMT_A2W10V10U10: case D3DFMT_D32: case D3DFMT_D24S8: case D3DFMT_D24X8: case D3DFMT_D24X4S4:
    case D3DFMT_A8B8G8R8: case D3DFMT_X8B8G8R8: case D3DFMT_A2R10G10B10: case D3DFMT_D32F_LOCKABLE:
    case D3DFMT_D24FS8: case D3DFMT_INDEX32: case D3DFMT_G16R16F: case D3DFMT_R32F:
      return 32;
    case D3DFMT_R8G8B8:
      return 24;
    case D3DFMT_R5G6B5: case D3DFMT_X1R5G5B5: case D3DFMT_A1R5G5B5: case D3DFMT_A4R4G4B4:
    case D3DFMT_A8R3G3B2: case D3DFMT_X4R4G4B4: case D3DFMT_A8P8: case D3DFMT_A8L8: case D3DFMT_V8U8:
    case D3DFMT_L6V5U5: case D3DFMT_D16_LOCKABLE: case D3DFMT_D15S1: case D3DFMT_D16:
    case D3DFMT_L16: case D3DFMT_INDEX16: case D3DFMT_R16F: case D3DFMT_CxV8U8:
    case D3DFMT_R8G8_B8G8: case D3DFMT_G8R8_G8B8:
      return 16;
    case D3DFMT_R3G3B2: case D3DFMT_A8: case D3DFMT_P8: case D3DFMT_L8: case D3DFMT_A4L4:
    case D3DFMT_DXT2: case D3DFMT_DXT3: case D3DFMT_DXT4: case D3DFMT_DXT5:
    case D3DFMT_YUY2: case D3DFMT_UYVY:  // 8, not 16: stored files carry width bytes per row
      return 8;
    case D3DFMT_DXT1:
      return 4;
    default:
      return 0;
  }
}

void measureSurface(LockRecord& lock, IDirect3DSurface9* surface, const RECT* rect, D3DFORMAT format,
                    uint32_t bitsPerPixel) {
  MeasureSurfaceLock<D3DSURFACE_DESC>(lock, surface, rect, format, bitsPerPixel);
}

void measureLevel(LockRecord& lock, IDirect3DTexture9* texture, UINT level, const RECT* rect, D3DFORMAT format,
                  uint32_t bitsPerPixel) {
  MeasureLevelLock<D3DSURFACE_DESC>(lock, texture, level, rect, format, bitsPerPixel);
}

void measureLevel(LockRecord& lock, IDirect3DCubeTexture9* texture, UINT level, const RECT* rect,
                  D3DFORMAT format, uint32_t bitsPerPixel) {
  MeasureLevelLock<D3DSURFACE_DESC>(lock, texture, level, rect, format, bitsPerPixel);
}

void measureVolume(BoxLockRecord& lock, IDirect3DVolume9* volume, const D3DBOX* box, D3DFORMAT format,
                   uint32_t bitsPerPixel) {
  MeasureVolumeLock<D3DVOLUME_DESC>(lock, volume, box, format, bitsPerPixel);
}

void measureVolumeLevel(BoxLockRecord& lock, IDirect3DVolumeTexture9* texture, UINT level, const D3DBOX* box,
                        D3DFORMAT format, uint32_t bitsPerPixel) {
  MeasureVolumeLevelLock<D3DVOLUME_DESC>(lock, texture, level, box, format, bitsPerPixel);
}
