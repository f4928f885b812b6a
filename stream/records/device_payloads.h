// Device payloads (codes 48 to 239) whose layout is the same in Direct3D 8 and Direct3D 9.
// Object arguments are u32 ids (0 for null or a pointer that is no intercept); structures
// copied whole are blocks of their fixed size.
#pragma once
#include <cstdint>
#include "block_sizes.h"
#include "command_codes.h"
#include "payload.h"

// Fixed sizes of the Direct3D structures that device records copy whole.
constexpr uint32_t GammaRampBytes = 1536, D3DRectBytes = 16, MatrixBytes = 64, ViewportBytes = 24;
constexpr uint32_t MaterialBytes = 68, LightBytes = 104, ClipStatusBytes = 8, PlaneBytes = 16;
constexpr uint32_t PaletteBytes = 1024, ShaderConstantBytes = 16;

// Clear flags that decide which of the last three fields follow.
constexpr uint32_t ClearTargetFlag = 1, ClearZBufferFlag = 2, ClearStencilFlag = 4;

using TestCooperativeLevelPayload = EmptyPayload<CmdTestCooperativeLevel>;
using GetAvailableTextureMemPayload = EmptyPayload<CmdGetAvailableTextureMem>;
using GetDirect3DPayload = EmptyPayload<CmdGetDirect3D>;
using GetDeviceCapsPayload = EmptyPayload<CmdGetDeviceCaps>;
using GetCreationParametersPayload = EmptyPayload<CmdGetCreationParameters>;

struct SetCursorPropertiesPayload {
  static constexpr uint16_t Code = CmdSetCursorProperties;
  uint32_t XHotSpot = 0, YHotSpot = 0, CursorBitmap = 0;
  template <class V> void visit(V& v) { v.u32(XHotSpot); v.u32(YHotSpot); v.u32(CursorBitmap); }
};

struct SetCursorPositionPayload {
  static constexpr uint16_t Code = CmdSetCursorPosition;
  uint32_t X = 0, Y = 0, Flags = 0;
  template <class V> void visit(V& v) { v.u32(X); v.u32(Y); v.u32(Flags); }
};

struct ShowCursorPayload {
  static constexpr uint16_t Code = CmdShowCursor;
  uint32_t bShow = 0;
  template <class V> void visit(V& v) { v.u8(bShow); }
};

// The four arguments of Present are not recorded.
using PresentPayload = EmptyPayload<CmdPresent>;
using BeginScenePayload = EmptyPayload<CmdBeginScene>;
using EndScenePayload = EmptyPayload<CmdEndScene>;

struct UpdateTexturePayload {
  static constexpr uint16_t Code = CmdUpdateTexture;
  uint32_t SourceTexture = 0, DestinationTexture = 0;
  template <class V> void visit(V& v) { v.u32(SourceTexture); v.u32(DestinationTexture); }
};

struct CreateTexturePayload {
  static constexpr uint16_t Code = CmdCreateTexture;
  uint32_t Width = 0, Height = 0, Levels = 0, Usage = 0, Format = 0, Pool = 0;
  template <class V> void visit(V& v) {
    v.u16(Width); v.u16(Height); v.u8(Levels); v.u16(Usage); v.u32(Format); v.u8(Pool);
  }
};

struct CreateVolumeTexturePayload {
  static constexpr uint16_t Code = CmdCreateVolumeTexture;
  uint32_t Width = 0, Height = 0, Depth = 0, Levels = 0, Usage = 0, Format = 0, Pool = 0;
  template <class V> void visit(V& v) {
    v.u16(Width); v.u16(Height); v.u16(Depth); v.u8(Levels); v.u16(Usage); v.u32(Format); v.u8(Pool);
  }
};

struct CreateCubeTexturePayload {
  static constexpr uint16_t Code = CmdCreateCubeTexture;
  uint32_t EdgeLength = 0, Levels = 0, Usage = 0, Format = 0, Pool = 0;
  template <class V> void visit(V& v) { v.u16(EdgeLength); v.u8(Levels); v.u16(Usage); v.u32(Format); v.u8(Pool); }
};

struct CreateVertexBufferPayload {
  static constexpr uint16_t Code = CmdCreateVertexBuffer;
  uint32_t Length = 0, Usage = 0, FVF = 0, Pool = 0;
  template <class V> void visit(V& v) { v.u32(Length); v.u16(Usage); v.u32(FVF); v.u8(Pool); }
};

struct CreateIndexBufferPayload {
  static constexpr uint16_t Code = CmdCreateIndexBuffer;
  uint32_t Length = 0, Usage = 0, Format = 0, Pool = 0;
  template <class V> void visit(V& v) { v.u32(Length); v.u16(Usage); v.u32(Format); v.u8(Pool); }
};

using GetDepthStencilSurfacePayload = EmptyPayload<CmdGetDepthStencilSurface>;

// Count rectangles, then the values that Flags announces. A null Rects with a nonzero Count
// is recorded as zero rectangles of the full count.
struct ClearPayload {
  static constexpr uint16_t Code = CmdClear;
  uint32_t Count = 0;
  const void* Rects = nullptr;  // Count x D3DRECT
  uint32_t Flags = 0, Color = 0;
  float Z = 0.0f;
  uint32_t Stencil = 0;
  template <class V> void visit(V& v) {
    v.u32(Count);
    v.bytes(Rects, BlockBytes(Count, D3DRectBytes));
    v.u8(Flags);
    if (Flags & ClearTargetFlag) v.u32(Color);
    if (Flags & ClearZBufferFlag) v.f32(Z);
    if (Flags & ClearStencilFlag) v.u32(Stencil);
  }
};

// SetTransform's two codes are not two widths: both carry State's low byte as u8. 112 holds
// the states below 256 (view, projection and texture matrices), 113 the world matrices
// D3DTS_WORLDMATRIX(n), State 256 + n, so a reader adds the 256 back for 113. The record layer
// tells the codes of one method apart by a form named like a width; here the narrow form
// stands for 112 and the wide one for 113, and no field changes its width with them.
struct SetTransformPayload {
  static constexpr uint16_t Code = CmdSetTransform;
  static constexpr int Variants = 2;
  static constexpr uint32_t FirstWorldMatrix = 256;
  static constexpr FieldWidth BelowWorldMatrices = FieldWidth::U8;  // code 112
  static constexpr FieldWidth WorldMatrices = FieldWidth::U32;      // code 113
  uint32_t State = 0;
  const void* Matrix = nullptr;  // D3DMATRIX
  FieldWidth width = BelowWorldMatrices;  // the form: which range State lies in
  FieldWidth chooseWidth() const { return State < FirstWorldMatrix ? BelowWorldMatrices : WorldMatrices; }
  bool isWorldMatrix() const { return width == WorldMatrices; }
  template <class V> void visit(V& v) {
    v.u8(State);  // the low byte in both forms
    if constexpr (V::Reading) {
      if (isWorldMatrix()) State += FirstWorldMatrix;
    }
    v.bytes(Matrix, MatrixBytes);
  }
};

struct GetTransformPayload {
  static constexpr uint16_t Code = CmdGetTransform;
  uint32_t State = 0;
  template <class V> void visit(V& v) { v.u16(State); }
};

struct MultiplyTransformPayload {
  static constexpr uint16_t Code = CmdMultiplyTransform;
  uint32_t State = 0;
  const void* Matrix = nullptr;
  template <class V> void visit(V& v) { v.u16(State); v.bytes(Matrix, MatrixBytes); }
};

// D3DVIEWPORT8 and D3DVIEWPORT9 have one layout.
struct SetViewportPayload {
  static constexpr uint16_t Code = CmdSetViewport;
  const void* Viewport = nullptr;
  template <class V> void visit(V& v) { v.bytes(Viewport, ViewportBytes); }
};
using GetViewportPayload = EmptyPayload<CmdGetViewport>;

struct SetMaterialPayload {
  static constexpr uint16_t Code = CmdSetMaterial;
  const void* Material = nullptr;
  template <class V> void visit(V& v) { v.bytes(Material, MaterialBytes); }
};
using GetMaterialPayload = EmptyPayload<CmdGetMaterial>;

struct SetLightPayload {
  static constexpr uint16_t Code = CmdSetLight;
  uint32_t Index = 0;
  const void* Light = nullptr;
  template <class V> void visit(V& v) { v.u16(Index); v.bytes(Light, LightBytes); }
};

// The light and clip-plane getters and queries that carry only an index.
template <uint16_t C>
struct IndexPayload {
  static constexpr uint16_t Code = C;
  uint32_t Index = 0;
  template <class V> void visit(V& v) { v.u16(Index); }
};
using GetLightPayload = IndexPayload<CmdGetLight>;
using GetLightEnablePayload = IndexPayload<CmdGetLightEnable>;
using GetClipPlanePayload = IndexPayload<CmdGetClipPlane>;

struct LightEnablePayload {
  static constexpr uint16_t Code = CmdLightEnable;
  uint32_t Index = 0, Enable = 0;
  template <class V> void visit(V& v) { v.u16(Index); v.u8(Enable); }
};

struct SetClipPlanePayload {
  static constexpr uint16_t Code = CmdSetClipPlane;
  uint32_t Index = 0;
  const void* Plane = nullptr;  // four f32
  template <class V> void visit(V& v) { v.u16(Index); v.bytes(Plane, PlaneBytes); }
};

struct SetClipStatusPayload {
  static constexpr uint16_t Code = CmdSetClipStatus;
  const void* ClipStatus = nullptr;
  template <class V> void visit(V& v) { v.bytes(ClipStatus, ClipStatusBytes); }
};
using GetClipStatusPayload = EmptyPayload<CmdGetClipStatus>;

using BeginStateBlockPayload = EmptyPayload<CmdBeginStateBlock>;
using EndStateBlockPayload = EmptyPayload<CmdEndStateBlock>;

struct CreateStateBlockPayload {
  static constexpr uint16_t Code = CmdCreateStateBlock;
  uint32_t Type = 0;
  template <class V> void visit(V& v) { v.u8(Type); }
};
using ValidateDevicePayload = EmptyPayload<CmdValidateDevice>;

struct SetRenderStatePayload {
  static constexpr uint16_t Code = CmdSetRenderState;
  uint32_t State = 0, Value = 0;
  template <class V> void visit(V& v) { v.u8(State); v.u32(Value); }
};

struct GetRenderStatePayload {
  static constexpr uint16_t Code = CmdGetRenderState;
  uint32_t State = 0;
  template <class V> void visit(V& v) { v.u8(State); }
};

struct GetTexturePayload {
  static constexpr uint16_t Code = CmdGetTexture;
  uint32_t Stage = 0;
  template <class V> void visit(V& v) { v.u8(Stage); }
};

struct SetTexturePayload {
  static constexpr uint16_t Code = CmdSetTexture;
  uint32_t Stage = 0;  // Sampler in Direct3D 9; samplers of 256 and up keep their low byte
  uint32_t Texture = 0;
  template <class V> void visit(V& v) { v.u8(Stage); v.u32(Texture); }
};

struct GetTextureStageStatePayload {
  static constexpr uint16_t Code = CmdGetTextureStageState;
  uint32_t Stage = 0, Type = 0;
  template <class V> void visit(V& v) { v.u8(Stage); v.u8(Type); }
};

struct SetTextureStageStatePayload {
  static constexpr uint16_t Code = CmdSetTextureStageState;
  uint32_t Stage = 0, Type = 0, Value = 0;
  template <class V> void visit(V& v) { v.u8(Stage); v.u8(Type); v.u32(Value); }
};

struct SetPaletteEntriesPayload {
  static constexpr uint16_t Code = CmdSetPaletteEntries;
  uint32_t PaletteNumber = 0;
  const void* Entries = nullptr;  // 256 PALETTEENTRY
  template <class V> void visit(V& v) { v.u32(PaletteNumber); v.bytes(Entries, PaletteBytes); }
};

template <uint16_t C>
struct PaletteNumberPayload {
  static constexpr uint16_t Code = C;
  uint32_t PaletteNumber = 0;
  template <class V> void visit(V& v) { v.u32(PaletteNumber); }
};
using GetPaletteEntriesPayload = PaletteNumberPayload<CmdGetPaletteEntries>;
using SetCurrentTexturePalettePayload = PaletteNumberPayload<CmdSetCurrentTexturePalette>;
using GetCurrentTexturePalettePayload = EmptyPayload<CmdGetCurrentTexturePalette>;

struct DrawPrimitivePayload {
  static constexpr uint16_t Code = CmdDrawPrimitive8;
  static constexpr int Variants = 3;
  uint32_t PrimitiveType = 0, StartVertex = 0, PrimitiveCount = 0;
  FieldWidth width = FieldWidth::U32;
  FieldWidth chooseWidth() const { return WidthFor({StartVertex, PrimitiveCount}); }
  template <class V> void visit(V& v) {
    v.u8(PrimitiveType); v.var(StartVertex, width); v.var(PrimitiveCount, width);
  }
};

// The block holds UpBlockVertexCount vertices (the stream format); the writer takes from the
// game's array only the vertices that Direct3D reads and fills the rest with zeros.
struct DrawPrimitiveUPPayload {
  static constexpr uint16_t Code = CmdDrawPrimitiveUP;
  uint32_t PrimitiveType = 0, PrimitiveCount = 0, VertexStreamZeroStride = 0;
  const void* Vertices = nullptr;  // buffer stream
  uint32_t blockBytes() const { return UpBlockBytes(PrimitiveType, PrimitiveCount, VertexStreamZeroStride); }
  template <class V> void visit(V& v) {
    v.u8(PrimitiveType); v.u32(PrimitiveCount); v.u16(VertexStreamZeroStride);
    v.bulkPadded(Vertices, UpDrawnBytes(PrimitiveType, PrimitiveCount, VertexStreamZeroStride), blockBytes());
  }
};

// Recorded without arguments or data.
using DrawIndexedPrimitiveUPPayload = EmptyPayload<CmdDrawIndexedPrimitiveUP>;

// Two widths: u16 values (169) when all three are at most 65535, else u32 (170).
struct ProcessVerticesPayload {
  static constexpr uint16_t Code = CmdProcessVertices16;
  static constexpr int Variants = 2;
  static constexpr FieldWidth NarrowWidth = FieldWidth::U16;
  uint32_t SrcStartIndex = 0, DestIndex = 0, VertexCount = 0, DestBuffer = 0, Flags = 0;
  FieldWidth width = FieldWidth::U32;
  FieldWidth chooseWidth() const { return WidthForU16OrU32({SrcStartIndex, DestIndex, VertexCount}); }
  template <class V> void visit(V& v) {
    v.var(SrcStartIndex, width); v.var(DestIndex, width); v.var(VertexCount, width); v.u32(DestBuffer); v.u32(Flags);
  }
};

using DrawRectPatchPayload = EmptyPayload<CmdDrawRectPatch>;
using DrawTriPatchPayload = EmptyPayload<CmdDrawTriPatch>;
using DeletePatchPayload = EmptyPayload<CmdDeletePatch>;
using GetVertexShaderPayload = EmptyPayload<CmdGetVertexShader>;

struct GetStreamSourcePayload {
  static constexpr uint16_t Code = CmdGetStreamSource;
  uint32_t StreamNumber = 0;
  template <class V> void visit(V& v) { v.u8(StreamNumber); }
};
using GetIndicesPayload = EmptyPayload<CmdGetIndices>;

// FunctionTokenCount tokens of 4 bytes in the buffer stream.
struct CreatePixelShaderPayload {
  static constexpr uint16_t Code = CmdCreatePixelShader8;
  static constexpr int Variants = 3;
  uint32_t FunctionTokenCount = 0;
  const void* Function = nullptr;  // buffer stream
  FieldWidth width = FieldWidth::U32;
  FieldWidth chooseWidth() const { return WidthForShaderTokens({FunctionTokenCount}); }
  template <class V> void visit(V& v) {
    v.var(FunctionTokenCount, width);
    v.bulk(Function, BlockBytes(FunctionTokenCount, 4));
  }
};
using GetPixelShaderPayload = EmptyPayload<CmdGetPixelShader>;
