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

// Queries are never wrapped either, and are refused without a text.
const DecoderRow kRows9[] = {
    RBQ_DECODER_ROWS_OF_BOTH_APIS(9),
    {&IID_IDirect3DVertexDeclaration9, MakeDecoderWith<ShaderDecl9Decoder, VertexDeclarationKind>, DecoderSelection::Created},
    {&IID_IDirect3DVertexShader9, MakeDecoderWith<ShaderDecl9Decoder, VertexShaderKind>, DecoderSelection::Created},
    {&IID_IDirect3DPixelShader9, MakeDecoderWith<ShaderDecl9Decoder, PixelShaderKind>, DecoderSelection::Created},
    {&IID_IDirect3DStateBlock9, MakeDecoder<StateBlock9Decoder>, DecoderSelection::Created},
    {&IID_IDirect3DQuery9, nullptr, DecoderSelection::RefusedQuietly},
};

}  // namespace

// The 16 bytes at riid are compared with the rows in order, and the first match decides. The three
// shader and declaration rows make the same class and differ only in the kind passed as template
// argument. A match whose allocation fails gives NoMemory and ends the search; NoMatch comes only
// after the last row.
DecoderSelection CreateDecoder9(const void* riid, ObjectTable* table) {
  return SelectDecoder(kRows9, riid, table);
}
