// The Direct3D 9 interfaces of creation records.
#include <windows.h>
#include <d3d9.h>
#include "buffer_decoders.h"
#include "d3d9_object_decoders.h"
#include "decoder_factory.h"
#include "device9_decoder.h"
#include "surface_decoders.h"
#include "texture_decoders.h"
#include "top_level_decoders.h"
#include "volume_decoder.h"

namespace {

// Abstract bases, swap chains and queries are never wrapped, so their records cannot be
// decoded.
const DecoderRow kRows9[] = {
    {&IID_IDirect3D9, MakeDecoder<Direct3D9Decoder>, DecoderSelection::Created},
    {&IID_IDirect3DDevice9, MakeDecoder<Device9Decoder>, DecoderSelection::Created},
    {&IID_IDirect3DResource9, nullptr, DecoderSelection::Refused},
    {&IID_IDirect3DBaseTexture9, nullptr, DecoderSelection::Refused},
    {&IID_IDirect3DTexture9, MakeDecoderWith<TextureDecoder, 9>, DecoderSelection::Created},
    {&IID_IDirect3DCubeTexture9, MakeDecoderWith<CubeTextureDecoder, 9>, DecoderSelection::Created},
    {&IID_IDirect3DVolumeTexture9, MakeDecoderWith<VolumeTextureDecoder, 9>, DecoderSelection::Created},
    {&IID_IDirect3DVertexBuffer9, MakeDecoderWith<VertexBufferDecoder, 9>, DecoderSelection::Created},
    {&IID_IDirect3DIndexBuffer9, MakeDecoderWith<IndexBufferDecoder, 9>, DecoderSelection::Created},
    {&IID_IDirect3DSurface9, MakeDecoder<Surface9Decoder>, DecoderSelection::Created},
    {&IID_IDirect3DVolume9, MakeDecoderWith<VolumeDecoder, 9>, DecoderSelection::Created},
    {&IID_IDirect3DSwapChain9, nullptr, DecoderSelection::Refused},
    {&IID_IDirect3DVertexDeclaration9, MakeDecoderWith<ShaderDecl9Decoder, VertexDeclarationKind>, DecoderSelection::Created},
    {&IID_IDirect3DVertexShader9, MakeDecoderWith<ShaderDecl9Decoder, VertexShaderKind>, DecoderSelection::Created},
    {&IID_IDirect3DPixelShader9, MakeDecoderWith<ShaderDecl9Decoder, PixelShaderKind>, DecoderSelection::Created},
    {&IID_IDirect3DStateBlock9, MakeDecoder<StateBlock9Decoder>, DecoderSelection::Created},
    {&IID_IDirect3DQuery9, nullptr, DecoderSelection::RefusedQuietly},
};

}  // namespace

DecoderSelection CreateDecoder9(const void* riid, ObjectTable* table) {
  return SelectDecoder(kRows9, riid, table);
}
