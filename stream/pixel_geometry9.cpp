#include "pixel_geometry9.h"

// Direct3D 9 keeps every Direct3D 8 format under the same value except W11V11U10, which it
// dropped (its value names nothing here), and adds the formats below; the rest is the
// Direct3D 8 table.
constexpr uint32_t DroppedFormatW11V11U10 = 65;

uint32_t FormatBitsPerPixel9(uint32_t format) {
  switch (static_cast<D3DFORMAT>(format)) {
    case D3DFMT_A32B32G32R32F:
      return 128;
    case D3DFMT_A16B16G16R16: case D3DFMT_Q16W16V16U16: case D3DFMT_A16B16G16R16F: case D3DFMT_G32R32F:
      return 64;
    case D3DFMT_A8B8G8R8: case D3DFMT_X8B8G8R8: case D3DFMT_A2R10G10B10: case D3DFMT_D32F_LOCKABLE:
    case D3DFMT_D24FS8: case D3DFMT_INDEX32: case D3DFMT_G16R16F: case D3DFMT_R32F:
      return 32;
    case D3DFMT_L16: case D3DFMT_INDEX16: case D3DFMT_R16F: case D3DFMT_CxV8U8:
    case D3DFMT_R8G8_B8G8: case D3DFMT_G8R8_G8B8:
      return 16;
    default:
      return format == DroppedFormatW11V11U10 ? 0 : FormatBitsPerPixel8(format);
  }
}
