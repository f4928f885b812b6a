// Device payloads of Direct3D 9 where its column differs from Direct3D 8, and the methods that
// only IDirect3DDevice9 has, including its shader, declaration and state-block calls. Shaders
// and declarations are object ids.
#pragma once
#include <cstdint>
#include "block_sizes.h"
#include "command_codes.h"
#include "device_payloads.h"
#include "null_structures.h"
#include "payload.h"
#include "top_level_payloads.h"

// One D3DVERTEXELEMENT9 holds two 16-bit and four 8-bit fields: 2 x 2 + 4 x 1 = 8.
constexpr uint32_t VertexElementBytes = 8;

using EvictManagedResourcesPayload = EmptyPayload<CmdEvictManagedResources>;

// Methods whose only argument is the swap chain.
template <uint16_t C>
struct SwapChainPayload {
  static constexpr uint16_t Code = C;
  uint32_t SwapChain = 0;
  // The same visit serves writer and reader, so the order and widths of the calls in a visit are
  // the stream layout itself. Reordering them changes the format on both sides.
  template <class V> void visit(V& v) { v.u32(SwapChain); }
};
using GetDisplayModePayload9 = SwapChainPayload<CmdGetDisplayMode>;
using GetRasterStatusPayload9 = SwapChainPayload<CmdGetRasterStatus>;
using GetGammaRampPayload9 = SwapChainPayload<CmdGetGammaRamp>;

using CreateAdditionalSwapChainPayload9 = PresentParametersPayload<CmdCreateAdditionalSwapChain, PresentParametersBytes9>;
using ResetPayload9 = PresentParametersPayload<CmdReset, PresentParametersBytes9>;

// iSwapChain is not recorded.
using GetSwapChainPayload = EmptyPayload<CmdGetSwapChain>;
using GetNumberOfSwapChainsPayload = EmptyPayload<CmdGetNumberOfSwapChains>;

struct SetDialogBoxModePayload {
  static constexpr uint16_t Code = CmdSetDialogBoxMode;
  uint32_t bEnableDialogs = 0;
  // The flag takes a single byte, so the value stored here has to lie within 0 to 255 to come back
  // unchanged.
  template <class V> void visit(V& v) { v.u8(bEnableDialogs); }
};

struct SetGammaRampPayload9 {
  static constexpr uint16_t Code = CmdSetGammaRamp;
  uint32_t SwapChain = 0, Flags = 0;
  const void* Ramp = nullptr;
  // The Direct3D 8 payload under this same code starts with Flags and has no SwapChain, so the
  // code alone does not tell the layout: the reader must know which API was recorded. The ramp has
  // a constant size, hence no length field.
  template <class V> void visit(V& v) { v.u32(SwapChain); v.u32(Flags); v.bytes(Ramp, GammaRampBytes); }
};

// Null rectangles are recorded in their null form: the writer passes RectOrNullRecord(p).
struct StretchRectPayload {
  static constexpr uint16_t Code = CmdStretchRect;
  uint32_t SourceSurface = 0;
  const void* SourceRect = nullptr;
  uint32_t DestSurface = 0;
  const void* DestRect = nullptr;
  uint32_t Filter = 0;
  // Both rectangles take RectBytes even when the game passed null, so every field keeps a fixed
  // offset and no presence flag is needed. Passing a raw null pointer instead of the null record
  // would bypass that convention.
  template <class V> void visit(V& v) {
    v.u32(SourceSurface); v.bytes(SourceRect, RectBytes); v.u32(DestSurface); v.bytes(DestRect, RectBytes);
    v.u8(Filter);
  }
};

// Surface, rectangle and colour are not recorded.
using ColorFillPayload = EmptyPayload<CmdColorFill>;

struct UpdateSurfacePayload {
  static constexpr uint16_t Code = CmdUpdateSurface;
  uint32_t SourceSurface = 0;
  const void* SourceRect = nullptr;  // RectOrNullRecord
  uint32_t DestinationSurface = 0;
  const void* DestPoint = nullptr;   // PointOrNullRecord
  // The destination is only a point, because UpdateSurface does not scale: the extent of the copy
  // comes from the source rectangle.
  template <class V> void visit(V& v) {
    v.u32(SourceSurface); v.bytes(SourceRect, RectBytes); v.u32(DestinationSurface); v.bytes(DestPoint, PointBytes);
  }
};

struct CreateRenderTargetPayload9 {
  static constexpr uint16_t Code = CmdCreateRenderTarget;
  uint32_t Width = 0, Height = 0, Format = 0, MultiSample = 0, MultisampleQuality = 0, Lockable = 0;
  // Sizes are 16-bit, so a width or height must be at most 65535. Format keeps all 32 bits because
  // FOURCC formats use all four bytes. MultisampleQuality sits before Lockable and does not exist
  // in the Direct3D 8 payload of this code.
  template <class V> void visit(V& v) {
    v.u16(Width); v.u16(Height); v.u32(Format); v.u8(MultiSample); v.u8(MultisampleQuality); v.u8(Lockable);
  }
};

// Has the same widths in the same order as the render-target payload above, 2 + 2 + 4 + 1 + 1 + 1
// = 11 bytes, but the last byte means Discard instead of Lockable. Only the record code tells the
// two apart.
struct CreateDepthStencilSurfacePayload9 {
  static constexpr uint16_t Code = CmdCreateDepthStencilSurface;
  uint32_t Width = 0, Height = 0, Format = 0, MultiSample = 0, MultisampleQuality = 0, Discard = 0;
  template <class V> void visit(V& v) {
    v.u16(Width); v.u16(Height); v.u32(Format); v.u8(MultiSample); v.u8(MultisampleQuality); v.u8(Discard);
  }
};

struct CreateOffscreenPlainSurfacePayload {
  static constexpr uint16_t Code = CmdCreateOffscreenPlainSurface;
  uint32_t Width = 0, Height = 0, Format = 0, Pool = 0;
  // One byte is enough for Pool: the D3DPOOL values run from 0 to 3.
  template <class V> void visit(V& v) { v.u16(Width); v.u16(Height); v.u32(Format); v.u8(Pool); }
};

struct GetBackBufferPayload9 {
  static constexpr uint16_t Code = CmdGetBackBuffer;
  uint32_t SwapChain = 0, BackBuffer = 0, Type = 0;
  // SwapChain comes first here; decoding such a record with the Direct3D 8 payload would take the
  // swap chain for the back-buffer index.
  template <class V> void visit(V& v) { v.u32(SwapChain); v.u32(BackBuffer); v.u8(Type); }
};

struct GetFrontBufferDataPayload {
  static constexpr uint16_t Code = CmdGetFrontBufferData;
  uint32_t SwapChain = 0, DestSurface = 0;
  template <class V> void visit(V& v) { v.u32(SwapChain); v.u32(DestSurface); }
};

// Direct3D 9 sets colour targets by index and the depth surface in a call of its own,
// SetDepthStencilSurfacePayload below. The Direct3D 8 payload of this code carries both surfaces
// in one record instead.
struct SetRenderTargetPayload9 {
  static constexpr uint16_t Code = CmdSetRenderTarget;
  uint32_t RenderTargetIndex = 0, RenderTarget = 0;
  template <class V> void visit(V& v) { v.u8(RenderTargetIndex); v.u32(RenderTarget); }
};

struct GetRenderTargetPayload9 {
  static constexpr uint16_t Code = CmdGetRenderTarget;
  uint32_t RenderTargetIndex = 0;
  template <class V> void visit(V& v) { v.u8(RenderTargetIndex); }
};

struct SetDepthStencilSurfacePayload {
  static constexpr uint16_t Code = CmdSetDepthStencilSurface;
  uint32_t NewZStencil = 0;
  template <class V> void visit(V& v) { v.u32(NewZStencil); }
};

struct GetRenderTargetDataPayload {
  static constexpr uint16_t Code = CmdGetRenderTargetData;
  uint32_t RenderTarget = 0, DestSurface = 0;
  template <class V> void visit(V& v) { v.u32(RenderTarget); v.u32(DestSurface); }
};

struct SetScissorRectPayload {
  static constexpr uint16_t Code = CmdSetScissorRect;
  const void* Rect = nullptr;
  template <class V> void visit(V& v) { v.bytes(Rect, RectBytes); }
};
using GetScissorRectPayload = EmptyPayload<CmdGetScissorRect>;

struct SetSoftwareVertexProcessingPayload {
  static constexpr uint16_t Code = CmdSetSoftwareVertexProcessing;
  uint32_t bSoftware = 0;
  template <class V> void visit(V& v) { v.u8(bSoftware); }
};
using GetSoftwareVertexProcessingPayload = EmptyPayload<CmdGetSoftwareVertexProcessing>;

struct SetNPatchModePayload {
  static constexpr uint16_t Code = CmdSetNPatchMode;
  float nSegments = 0.0f;
  // Recorded as a float, so a fractional segment count is not rounded to an integer.
  template <class V> void visit(V& v) { v.f32(nSegments); }
};
using GetNPatchModePayload = EmptyPayload<CmdGetNPatchMode>;

struct GetSamplerStatePayload {
  static constexpr uint16_t Code = CmdGetSamplerState;
  uint32_t Sampler = 0, Type = 0;
  template <class V> void visit(V& v) { v.u8(Sampler); v.u8(Type); }
};

struct SetSamplerStatePayload {
  static constexpr uint16_t Code = CmdSetSamplerState;
  uint32_t Sampler = 0, Type = 0, Value = 0;
  // Value needs the full 32 bits: depending on Type it is an enumeration, a colour
  // (D3DSAMP_BORDERCOLOR) or the bit pattern of a float (D3DSAMP_MIPMAPLODBIAS).
  template <class V> void visit(V& v) { v.u8(Sampler); v.u8(Type); v.u32(Value); }
};

// BaseVertexIndex is signed: a negative one is a large unsigned value and takes the u32 form.
struct DrawIndexedPrimitivePayload9 {
  // This is the code of the u8 form; the u16 and u32 forms take the next two codes, which is what
  // Variants counts.
  static constexpr uint16_t Code = CmdDrawIndexedPrimitive8;
  static constexpr int Variants = 3;
  uint32_t PrimitiveType = 0, BaseVertexIndex = 0, MinVertexIndex = 0, NumVertices = 0;
  uint32_t StartIndex = 0, PrimitiveCount = 0;
  // The default can hold any field value. When a payload is visited, width has to match the form
  // that the record's code names, or the fields after the first byte are misread.
  FieldWidth width = FieldWidth::U32;
  // One width serves all five values, so the largest decides: with NumVertices 300 and the others
  // below 256, every one of them leaves the u8 form. PrimitiveType is not in the list because it
  // is a single byte in every form.
  FieldWidth chooseWidth() const {
    return WidthFor({BaseVertexIndex, MinVertexIndex, NumVertices, StartIndex, PrimitiveCount});
  }
  template <class V> void visit(V& v) {
    v.u8(PrimitiveType);
    v.var(BaseVertexIndex, width); v.var(MinVertexIndex, width); v.var(NumVertices, width);
    v.var(StartIndex, width); v.var(PrimitiveCount, width);
  }
};

// Unlike its Direct3D 8 counterpart under the same code, this has no declaration and no usage: in
// Direct3D 9 the declaration is an object with its own create record.
struct CreateVertexShaderPayload9 {
  static constexpr uint16_t Code = CmdCreateVertexShader8;
  static constexpr int Variants = 3;
  uint32_t FunctionTokenCount = 0;
  const void* Function = nullptr;  // buffer stream
  FieldWidth width = FieldWidth::U32;
  FieldWidth chooseWidth() const { return WidthForShaderTokens({FunctionTokenCount}); }
  template <class V> void visit(V& v) {
    v.var(FunctionTokenCount, width);
    // The count must be visited before the block, since the reader derives the block size from it:
    // 50 tokens give 200 bytes. A count whose size exceeds the record limit yields BlockTooLarge
    // rather than a wrapped small size.
    v.bulk(Function, BlockBytes(FunctionTokenCount, 4));
  }
};

// The code is a template argument, so the vertex and pixel setters share one layout yet remain
// distinct types. An FVF code never belongs in Shader, as it could in the Direct3D 8 handle; it
// has SetFVFPayload.
template <uint16_t C>
struct ShaderIdPayload {
  static constexpr uint16_t Code = C;
  uint32_t Shader = 0;
  template <class V> void visit(V& v) { v.u32(Shader); }
};
using SetVertexShaderPayload9 = ShaderIdPayload<CmdSetVertexShader>;
using SetPixelShaderPayload9 = ShaderIdPayload<CmdSetPixelShader>;

// Count registers of 16 bytes inside the record. The BOOL forms take 16 bytes per register as
// well, of which the game defines the first 4 x Count; the writer fills the rest with zeros.
template <uint16_t C, uint32_t GameBytesPerRegister>
struct SetShaderConstantPayload9 {
  static constexpr uint16_t Code = C;
  uint32_t StartRegister = 0;
  // Counts registers, not bytes or single components: one float register is four floats.
  uint32_t Count = 0;  // Vector4fCount, BoolCount or Vector4iCount
  const void* ConstantData = nullptr;
  template <class V> void visit(V& v) {
    v.u32(StartRegister); v.u32(Count);
    // The first size is what may be read from the game's array, the second what the stream holds.
    // Three BOOL registers give 3 x 4 = 12 bytes of data in a block of 3 x 16 = 48, so 36 are
    // zeros; three float registers give 48 and 48, with no padding. Using the second size for both
    // would read past the game's BOOL array.
    v.bytesPadded(ConstantData, BlockBytes(Count, GameBytesPerRegister), BlockBytes(Count, ShaderConstantBytes));
  }
};
using SetVertexShaderConstantFPayload = SetShaderConstantPayload9<CmdSetVertexShaderConstantF, 16>;
using SetVertexShaderConstantBPayload = SetShaderConstantPayload9<CmdSetVertexShaderConstantB, 4>;
using SetVertexShaderConstantIPayload = SetShaderConstantPayload9<CmdSetVertexShaderConstantI, 16>;
using SetPixelShaderConstantFPayload = SetShaderConstantPayload9<CmdSetPixelShaderConstantF, 16>;
using SetPixelShaderConstantBPayload = SetShaderConstantPayload9<CmdSetPixelShaderConstantB, 4>;
using SetPixelShaderConstantIPayload = SetShaderConstantPayload9<CmdSetPixelShaderConstantI, 16>;

// Carries the request only; the constants that the call returns are not part of the payload.
template <uint16_t C>
struct GetShaderConstantPayload9 {
  static constexpr uint16_t Code = C;
  uint32_t StartRegister = 0, Count = 0;
  template <class V> void visit(V& v) { v.u32(StartRegister); v.u32(Count); }
};
using GetVertexShaderConstantFPayload = GetShaderConstantPayload9<CmdGetVertexShaderConstantF>;
using GetVertexShaderConstantBPayload = GetShaderConstantPayload9<CmdGetVertexShaderConstantB>;
using GetVertexShaderConstantIPayload = GetShaderConstantPayload9<CmdGetVertexShaderConstantI>;
using GetPixelShaderConstantFPayload = GetShaderConstantPayload9<CmdGetPixelShaderConstantF>;
using GetPixelShaderConstantBPayload = GetShaderConstantPayload9<CmdGetPixelShaderConstantB>;
using GetPixelShaderConstantIPayload = GetShaderConstantPayload9<CmdGetPixelShaderConstantI>;

// ElementCount D3DVERTEXELEMENT9 (the end element included) in the buffer stream.
struct CreateVertexDeclarationPayload {
  static constexpr uint16_t Code = CmdCreateVertexDeclaration;
  // CreateVertexDeclaration receives just a pointer, so this count has to be found by walking the
  // array up to its end element.
  uint32_t ElementCount = 0;
  const void* Elements = nullptr;  // buffer stream
  template <class V> void visit(V& v) {
    v.u32(ElementCount);
    // Two real elements plus the end element make 3 x 8 = 24 bytes. Leaving the end element out
    // would give the replay an unterminated array.
    v.bulk(Elements, BlockBytes(ElementCount, VertexElementBytes));
  }
};

struct SetVertexDeclarationPayload {
  static constexpr uint16_t Code = CmdSetVertexDeclaration;
  uint32_t Decl = 0;
  template <class V> void visit(V& v) { v.u32(Decl); }
};
using GetVertexDeclarationPayload = EmptyPayload<CmdGetVertexDeclaration>;

struct SetFVFPayload {
  static constexpr uint16_t Code = CmdSetFVF;
  uint32_t FVF = 0;
  // An FVF code is a bit mask and not an object id, so it needs no translation between recording
  // and replay.
  template <class V> void visit(V& v) { v.u32(FVF); }
};
using GetFVFPayload = EmptyPayload<CmdGetFVF>;

// OffsetInBytes and Stride choose the form; a null buffer always takes 210 with id 0.
struct SetStreamSourcePayload9 {
  static constexpr uint16_t Code = CmdSetStreamSource8;
  static constexpr int Variants = 3;
  uint32_t StreamNumber = 0, StreamData = 0, OffsetInBytes = 0, Stride = 0;
  bool StreamDataIsNull = false;  // writer only: the game passed null
  FieldWidth width = FieldWidth::U32;
  // Both values share one width: an offset of 4096 with a stride of 32 puts the stride in 16 bits
  // as well. The null test comes first, so small values cannot pull a null buffer into a narrower
  // form.
  FieldWidth chooseWidth() const { return StreamDataIsNull ? FieldWidth::U32 : WidthFor({OffsetInBytes, Stride}); }
  // StreamDataIsNull is not visited, so it stays false in a payload that was read; there a null
  // buffer shows as id 0.
  template <class V> void visit(V& v) {
    v.u8(StreamNumber); v.u32(StreamData); v.var(OffsetInBytes, width); v.var(Stride, width);
  }
};

struct SetStreamSourceFreqPayload {
  static constexpr uint16_t Code = CmdSetStreamSourceFreq;
  uint32_t StreamNumber = 0, Setting = 0;
  // Setting stays 32 bits wide because the instancing flags of Direct3D 9 occupy its top two bits,
  // above the frequency or instance count.
  template <class V> void visit(V& v) { v.u8(StreamNumber); v.u32(Setting); }
};

struct GetStreamSourceFreqPayload {
  static constexpr uint16_t Code = CmdGetStreamSourceFreq;
  uint32_t StreamNumber = 0;
  template <class V> void visit(V& v) { v.u8(StreamNumber); }
};

// Always written as 214 with the id alone; 215 and 216 are read the same way.
struct SetIndicesPayload9 {
  static constexpr uint16_t Code = CmdSetIndices8;
  static constexpr int Variants = 3;
  uint32_t IndexData = 0;
  // No field depends on this width, since visit has no var call; it only selects the record code.
  // Direct3D 9 passes the base vertex index with the draw call, so nothing of variable size is
  // left here.
  FieldWidth width = FieldWidth::U8;
  FieldWidth chooseWidth() const { return FieldWidth::U8; }
  template <class V> void visit(V& v) { v.u32(IndexData); }
};
