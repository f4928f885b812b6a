// Device payloads of Direct3D 8 where its column differs from Direct3D 9, and the methods that
// only IDirect3DDevice8 has. Shader and state-block arguments are the emulated handles that
// the game sees.
#pragma once
#include <cstdint>
#include <cstring>
#include "block_sizes.h"
#include "command_codes.h"
#include "device_payloads.h"
#include "payload.h"
#include "top_level_payloads.h"

struct ResourceManagerDiscardBytesPayload {
  static constexpr uint16_t Code = CmdResourceManagerDiscardBytes;
  uint32_t Bytes = 0;
  template <class V> void visit(V& v) { v.u32(Bytes); }
};

using GetDisplayModePayload8 = EmptyPayload<CmdGetDisplayMode>;

using CreateAdditionalSwapChainPayload8 = PresentParametersPayload<CmdCreateAdditionalSwapChain, PresentParametersBytes8>;
using ResetPayload8 = PresentParametersPayload<CmdReset, PresentParametersBytes8>;

using GetRasterStatusPayload8 = EmptyPayload<CmdGetRasterStatus>;

struct SetGammaRampPayload8 {
  static constexpr uint16_t Code = CmdSetGammaRamp;
  uint32_t Flags = 0;
  const void* Ramp = nullptr;
  template <class V> void visit(V& v) { v.u32(Flags); v.bytes(Ramp, GammaRampBytes); }
};
using GetGammaRampPayload8 = EmptyPayload<CmdGetGammaRamp>;
using GetInfoPayload = EmptyPayload<CmdGetInfo>;

// cRects source rectangles, then cRects destination points. A null point array means that
// every rectangle keeps its position, so the writer records each rectangle's top-left corner;
// the replay then copies to the same places. A null rectangle array is recorded as zeros.
struct CopyRectsPayload {
  static constexpr uint16_t Code = CmdCopyRects;
  uint32_t SourceSurface = 0, DestinationSurface = 0, RectCount = 0;
  const void* SourceRects = nullptr;  // RectCount x RECT
  const void* DestPoints = nullptr;   // RectCount x POINT
  template <class V> void visit(V& v) {
    v.u32(SourceSurface); v.u32(DestinationSurface); v.u32(RectCount);
    uint32_t rectBytes = BlockBytes(RectCount, 16), pointBytes = BlockBytes(RectCount, 8);
    v.bytes(SourceRects, rectBytes);
    if constexpr (!V::Reading) {
      if (!DestPoints && SourceRects && rectBytes != BlockTooLarge) {
        const uint8_t* rect = static_cast<const uint8_t*>(SourceRects);
        for (uint32_t i = 0; i < RectCount; ++i, rect += 16) {
          uint32_t left, top;
          std::memcpy(&left, rect, 4);
          std::memcpy(&top, rect + 4, 4);
          v.u32(left); v.u32(top);
        }
        return;
      }
    }
    v.bytes(DestPoints, pointBytes);
  }
};

struct CreateRenderTargetPayload8 {
  static constexpr uint16_t Code = CmdCreateRenderTarget;
  uint32_t Width = 0, Height = 0, Format = 0, MultiSample = 0, Lockable = 0;
  template <class V> void visit(V& v) { v.u16(Width); v.u16(Height); v.u32(Format); v.u8(MultiSample); v.u8(Lockable); }
};

struct CreateDepthStencilSurfacePayload8 {
  static constexpr uint16_t Code = CmdCreateDepthStencilSurface;
  uint32_t Width = 0, Height = 0, Format = 0, MultiSample = 0;
  template <class V> void visit(V& v) { v.u16(Width); v.u16(Height); v.u32(Format); v.u8(MultiSample); }
};

struct CreateImageSurfacePayload {
  static constexpr uint16_t Code = CmdCreateImageSurface;
  uint32_t Width = 0, Height = 0, Format = 0;
  template <class V> void visit(V& v) { v.u16(Width); v.u16(Height); v.u32(Format); }
};

struct GetBackBufferPayload8 {
  static constexpr uint16_t Code = CmdGetBackBuffer;
  uint32_t BackBuffer = 0, Type = 0;
  template <class V> void visit(V& v) { v.u32(BackBuffer); v.u8(Type); }
};

struct GetFrontBufferPayload {
  static constexpr uint16_t Code = CmdGetFrontBuffer;
  uint32_t DestSurface = 0;
  template <class V> void visit(V& v) { v.u32(DestSurface); }
};

struct SetRenderTargetPayload8 {
  static constexpr uint16_t Code = CmdSetRenderTarget;
  uint32_t RenderTarget = 0, NewZStencil = 0;
  template <class V> void visit(V& v) { v.u32(RenderTarget); v.u32(NewZStencil); }
};
using GetRenderTargetPayload8 = EmptyPayload<CmdGetRenderTarget>;

// A state-block token as the game sees it (emulated).
template <uint16_t C>
struct StateBlockTokenPayload {
  static constexpr uint16_t Code = C;
  uint32_t Token = 0;
  template <class V> void visit(V& v) { v.u32(Token); }
};
using ApplyStateBlockPayload = StateBlockTokenPayload<CmdApplyStateBlock>;
using CaptureStateBlockPayload = StateBlockTokenPayload<CmdCaptureStateBlock>;
using DeleteStateBlockPayload = StateBlockTokenPayload<CmdDeleteStateBlock>;

struct DrawIndexedPrimitivePayload8 {
  static constexpr uint16_t Code = CmdDrawIndexedPrimitive8;
  static constexpr int Variants = 3;
  uint32_t PrimitiveType = 0, MinIndex = 0, NumVertices = 0, StartIndex = 0, PrimitiveCount = 0;
  FieldWidth width = FieldWidth::U32;
  FieldWidth chooseWidth() const { return WidthFor({MinIndex, NumVertices, StartIndex, PrimitiveCount}); }
  template <class V> void visit(V& v) {
    v.u8(PrimitiveType);
    v.var(MinIndex, width); v.var(NumVertices, width); v.var(StartIndex, width); v.var(PrimitiveCount, width);
  }
};

// Declaration tokens, then function tokens, both in the buffer stream; a null declaration or
// function counts 0 and has no block.
struct CreateVertexShaderPayload8 {
  static constexpr uint16_t Code = CmdCreateVertexShader8;
  static constexpr int Variants = 3;
  uint32_t DeclarationTokenCount = 0, FunctionTokenCount = 0, Usage = 0;
  const void* Declaration = nullptr;  // buffer stream
  const void* Function = nullptr;     // buffer stream
  FieldWidth width = FieldWidth::U32;
  FieldWidth chooseWidth() const { return WidthForShaderTokens({DeclarationTokenCount, FunctionTokenCount}); }
  template <class V> void visit(V& v) {
    v.var(DeclarationTokenCount, width); v.var(FunctionTokenCount, width); v.u8(Usage);
    v.bulk(Declaration, BlockBytes(DeclarationTokenCount, 4));
    v.bulk(Function, BlockBytes(FunctionTokenCount, 4));
  }
};

// A vertex-shader handle as the game sees it: an emulated handle or an FVF code.
template <uint16_t C>
struct ShaderHandlePayload {
  static constexpr uint16_t Code = C;
  uint32_t Handle = 0;
  template <class V> void visit(V& v) { v.u32(Handle); }
};
using SetVertexShaderPayload8 = ShaderHandlePayload<CmdSetVertexShader>;
using DeleteVertexShaderPayload = ShaderHandlePayload<CmdDeleteVertexShader>;
using GetVertexShaderDeclarationPayload = ShaderHandlePayload<CmdGetVertexShaderDeclaration>;
using GetVertexShaderFunctionPayload = ShaderHandlePayload<CmdGetVertexShaderFunction>;
using SetPixelShaderPayload8 = ShaderHandlePayload<CmdSetPixelShader>;
using DeletePixelShaderPayload = ShaderHandlePayload<CmdDeletePixelShader>;
using GetPixelShaderFunctionPayload = ShaderHandlePayload<CmdGetPixelShaderFunction>;

// ConstantCount registers of 16 bytes inside the record; u8 form when Register and
// ConstantCount are both below 256. AvailableBytes (writer only) is how much of ConstantData
// the call defines; the rest of the block is written as zeros.
template <uint16_t C>
struct SetShaderConstantPayload8 {
  static constexpr uint16_t Code = C;
  static constexpr int Variants = 2;
  uint32_t Register = 0, ConstantCount = 0;
  const void* ConstantData = nullptr;
  uint32_t AvailableBytes = 0xFFFFFFFFu;
  FieldWidth width = FieldWidth::U32;
  FieldWidth chooseWidth() const { return WidthFor2({Register, ConstantCount}); }
  template <class V> void visit(V& v) {
    v.var(Register, width); v.var(ConstantCount, width);
    v.bytesPadded(ConstantData, AvailableBytes, BlockBytes(ConstantCount, ShaderConstantBytes));
  }
};
using SetVertexShaderConstantPayload = SetShaderConstantPayload8<CmdSetVertexShaderConstant8>;
using SetPixelShaderConstantPayload = SetShaderConstantPayload8<CmdSetPixelShaderConstant8>;

struct GetVertexShaderConstantPayload {
  static constexpr uint16_t Code = CmdGetVertexShaderConstant;
  uint32_t Register = 0, ConstantCount = 0;
  template <class V> void visit(V& v) { v.u32(Register); v.u32(ConstantCount); }
};

struct GetPixelShaderConstantPayload {
  static constexpr uint16_t Code = CmdGetPixelShaderConstant;
  uint32_t Register = 0, ConstantCount = 0;
  template <class V> void visit(V& v) { v.u8(Register); v.u8(ConstantCount); }
};

// Stride chooses the form; a null buffer always takes the u32 form (210) with id 0.
struct SetStreamSourcePayload8 {
  static constexpr uint16_t Code = CmdSetStreamSource8;
  static constexpr int Variants = 3;
  uint32_t StreamNumber = 0, StreamData = 0, Stride = 0;
  bool StreamDataIsNull = false;  // writer only: the game passed null
  FieldWidth width = FieldWidth::U32;
  FieldWidth chooseWidth() const { return StreamDataIsNull ? FieldWidth::U32 : WidthFor({Stride}); }
  template <class V> void visit(V& v) { v.u8(StreamNumber); v.u32(StreamData); v.var(Stride, width); }
};

// A null buffer is recorded (and replayed) with BaseVertexIndex 0, which the writer sets.
struct SetIndicesPayload8 {
  static constexpr uint16_t Code = CmdSetIndices8;
  static constexpr int Variants = 3;
  uint32_t IndexData = 0, BaseVertexIndex = 0;
  FieldWidth width = FieldWidth::U32;
  FieldWidth chooseWidth() const { return WidthFor({BaseVertexIndex}); }
  template <class V> void visit(V& v) { v.u32(IndexData); v.var(BaseVertexIndex, width); }
};
