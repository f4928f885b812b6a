// The vendor-format scenarios (vendor_format_scenario.h) on Direct3D 8 textures.
#include "resources8_game.h"
#include "vendor_format_scenario.h"

namespace {
using Run8 = vendor_formats::VendorFormatRun<IDirect3DDevice8, IDirect3DTexture8, IDirect3DSurface8, D3DLOCKED_RECT>;

auto ManagedTextures(IDirect3DDevice8* device) {
  return [device](uint32_t format, IDirect3DTexture8** texture) {
    return device->CreateTexture(vendor_formats::TextureSize, vendor_formats::TextureSize, 1, 0,
                                 static_cast<D3DFORMAT>(format), D3DPOOL_MANAGED, texture);
  };
}
}  // namespace

void RunVendorFormats(IDirect3DDevice8* device) { Run8(device).run(ManagedTextures(device)); }
void RunVendorProbe(IDirect3DDevice8* device) { Run8(device).probe(ManagedTextures(device)); }
