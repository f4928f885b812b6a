// The vendor-format scenarios (vendor_format_scenario.h) on Direct3D 9 textures.
#include "resources9_game.h"
#include "vendor_format_scenario.h"

namespace {
using Run9 = vendor_formats::VendorFormatRun<IDirect3DDevice9, IDirect3DTexture9, IDirect3DSurface9, D3DLOCKED_RECT>;

auto ManagedTextures(IDirect3DDevice9* device) {
  return [device](uint32_t format, IDirect3DTexture9** texture) {
    return device->CreateTexture(vendor_formats::TextureSize, vendor_formats::TextureSize, 1, 0,
                                 static_cast<D3DFORMAT>(format), D3DPOOL_MANAGED, texture, nullptr);
  };
}
}  // namespace

void RunVendorFormats(IDirect3DDevice9* device) { Run9(device).run(ManagedTextures(device)); }
void RunVendorProbe(IDirect3DDevice9* device) { Run9(device).probe(ManagedTextures(device)); }
