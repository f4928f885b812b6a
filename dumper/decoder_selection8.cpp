// The Direct3D 8 interfaces of creation records.
#include <windows.h>
#include <d3d8.h>
#include "buffer_decoders.h"
#include "decoder_factory.h"
#include "device8_decoder.h"
#include "surface_decoders.h"
#include "texture_decoders.h"
#include "top_level_decoders.h"
#include "volume_decoder.h"

namespace {

// Abstract bases and swap chains are never wrapped, so their records cannot be decoded.
const DecoderRow kRows8[] = {
    {&IID_IDirect3D8, MakeDecoder<Direct3D8Decoder>, DecoderSelection::Created},
    {&IID_IDirect3DDevice8, MakeDecoder<Device8Decoder>, DecoderSelection::Created},
    {&IID_IDirect3DResource8, nullptr, DecoderSelection::Refused},
    {&IID_IDirect3DBaseTexture8, nullptr, DecoderSelection::Refused},
    {&IID_IDirect3DTexture8, MakeDecoderWith<TextureDecoder, 8>, DecoderSelection::Created},
    {&IID_IDirect3DCubeTexture8, MakeDecoderWith<CubeTextureDecoder, 8>, DecoderSelection::Created},
    {&IID_IDirect3DVolumeTexture8, MakeDecoderWith<VolumeTextureDecoder, 8>, DecoderSelection::Created},
    {&IID_IDirect3DVertexBuffer8, MakeDecoderWith<VertexBufferDecoder, 8>, DecoderSelection::Created},
    {&IID_IDirect3DIndexBuffer8, MakeDecoderWith<IndexBufferDecoder, 8>, DecoderSelection::Created},
    {&IID_IDirect3DSurface8, MakeDecoder<Surface8Decoder>, DecoderSelection::Created},
    {&IID_IDirect3DVolume8, MakeDecoderWith<VolumeDecoder, 8>, DecoderSelection::Created},
    {&IID_IDirect3DSwapChain8, nullptr, DecoderSelection::Refused},
};

}  // namespace

DecoderSelection CreateDecoder8(const void* riid, ObjectTable* table) {
  return SelectDecoder(kRows8, riid, table);
}
