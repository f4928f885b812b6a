// Rows of the interface tables: an identifier and what it makes.
#pragma once
#include <cstring>
#include <new>
#include <windows.h>
#include "decoder_selection.h"

typedef ReplayObject* (*DecoderMaker)(ObjectTable* table);

struct DecoderRow {
  const GUID* iid;
  DecoderMaker make;  // null: the interface gets no decoder
  DecoderSelection refusal;
};

template <class D>
ReplayObject* MakeDecoder(ObjectTable* table) {
  return new (std::nothrow) D(table);
}

// Decoders that keep the API version or a kind take it before the table.
template <class D, uint32_t Extra>
ReplayObject* MakeDecoderWith(ObjectTable* table) {
  return new (std::nothrow) D(Extra, table);
}

template <size_t N>
DecoderSelection SelectDecoder(const DecoderRow (&rows)[N], const void* riid, ObjectTable* table) {
  for (const DecoderRow& row : rows) {
    if (std::memcmp(row.iid, riid, sizeof(GUID)) != 0) continue;
    if (!row.make) return row.refusal;
    return row.make(table) ? DecoderSelection::Created : DecoderSelection::NoMemory;
  }
  return DecoderSelection::NoMatch;
}

// The rows that both APIs have, for the API whose interface and decoder names carry digit V,
// in the order in which they are tried. Abstract bases and swap chains are never wrapped, so
// their records cannot be decoded.
#define RBQ_DECODER_ROWS_OF_BOTH_APIS(V)                                                        \
  {&IID_IDirect3D##V, MakeDecoder<Direct3D##V##Decoder>, DecoderSelection::Created},            \
  {&IID_IDirect3DDevice##V, MakeDecoder<Device##V##Decoder>, DecoderSelection::Created},        \
  {&IID_IDirect3DResource##V, nullptr, DecoderSelection::Refused},                              \
  {&IID_IDirect3DBaseTexture##V, nullptr, DecoderSelection::Refused},                           \
  {&IID_IDirect3DTexture##V, MakeDecoderWith<TextureDecoder, V>, DecoderSelection::Created},    \
  {&IID_IDirect3DCubeTexture##V, MakeDecoderWith<CubeTextureDecoder, V>, DecoderSelection::Created}, \
  {&IID_IDirect3DVolumeTexture##V, MakeDecoderWith<VolumeTextureDecoder, V>, DecoderSelection::Created}, \
  {&IID_IDirect3DVertexBuffer##V, MakeDecoderWith<VertexBufferDecoder, V>, DecoderSelection::Created}, \
  {&IID_IDirect3DIndexBuffer##V, MakeDecoderWith<IndexBufferDecoder, V>, DecoderSelection::Created}, \
  {&IID_IDirect3DSurface##V, MakeDecoder<Surface##V##Decoder>, DecoderSelection::Created},      \
  {&IID_IDirect3DVolume##V, MakeDecoderWith<VolumeDecoder, V>, DecoderSelection::Created},      \
  {&IID_IDirect3DSwapChain##V, nullptr, DecoderSelection::Refused}
