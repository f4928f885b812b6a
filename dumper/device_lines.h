// Lines that both device decoders print alike. Where the two APIs differ only in the digit of
// the object names, the usage, pool and state names or a payload's size, a small per-API
// description carries the difference:
//
// RBQ_DEVICE_NAMES(V) defines that description, DeviceVNames, from the names that carry the
// API's digit V. DecodeDeviceCall<DeviceVNames> is instantiated in each API's decoder, so this
// header needs neither SDK.
#pragma once
#include <cstdint>
#include "decoder_support.h"
#include "enum_names.h"
#include "records/device_payloads.h"

struct StreamFile;

#define RBQ_DEVICE_NAMES(V)                                                                         \
  struct Device##V##Names {                                                                         \
    static constexpr uint32_t Version = V;                                                          \
    using CreateAdditionalSwapChainPayload = CreateAdditionalSwapChainPayload##V;                   \
    using ResetPayload = ResetPayload##V;                                                           \
    static void PrintUsage(uint32_t usage) { PrintUsage##V(usage); }                                \
    static const wchar_t* PoolName(uint32_t pool) { return Pool##V##Name(pool); }                   \
    static const wchar_t* RenderStateName(uint32_t state) { return RenderState##V##Name(state); }   \
    static const wchar_t* TextureStageStateName(uint32_t type) { return TextureStageState##V##Name(type); } \
  }

// The whole Clear line after the prefix: count, rectangles, flag names and the three values.
void PrintClear(const ClearPayload& clear);

// The calls whose record and line are the same on both devices: true when code is one of them,
// with the decoding result in *result.
bool DecodeSharedDeviceCall(uint16_t code, StreamFile** streams, int32_t* result);

// The calls whose line differs between the devices only in what Api describes; otherwise as
// DecodeSharedDeviceCall. nextId is the id that an object created by this call will take.
template <class Api>
bool DecodeDeviceCall(uint16_t code, StreamFile** streams, uint32_t nextId, int32_t* result) {
  constexpr uint32_t v = Api::Version;
  switch (code) {
    case CmdSetCursorProperties:
      *result = Decode<SetCursorPropertiesPayload>(streams, code, [](const SetCursorPropertiesPayload& p) {
        Print(L"SetCursorProperties(" L" %i" L", %i" L", lpSurf%i_%i" L" )\n", p.XHotSpot, p.YHotSpot, v,
              p.CursorBitmap);
      });
      return true;
    case CmdCreateAdditionalSwapChain:
      *result = DecodeWhole<typename Api::CreateAdditionalSwapChainPayload>(
          streams, code, L"CreateAdditionalSwapChain(" L" &PresentationParameters" L", &pSwapChain" L" )\n");
      return true;
    case CmdReset:
      *result = DecodeWhole<typename Api::ResetPayload>(streams, code, L"Reset(" L" &PresentationParameters" L" )\n");
      return true;
    case CmdUpdateTexture:
      *result = Decode<UpdateTexturePayload>(streams, code, [](const UpdateTexturePayload& p) {
        Print(L"UpdateTexture(" L" lpTex%i_%i" L", lpTex%i_%i" L" )\n", v, p.SourceTexture, v, p.DestinationTexture);
      });
      return true;
    case CmdCreateTexture:
      *result = Decode<CreateTexturePayload>(streams, code, [nextId](const CreateTexturePayload& p) {
        Print(L"CreateTexture(" L" %i" L", %i" L", %i" L", ", p.Width, p.Height, p.Levels);
        Api::PrintUsage(p.Usage);
        PrintFormat(p.Format);
        Print(L", %s" L", &lpTex%i_%i" L" )\n", Api::PoolName(p.Pool), v, nextId);
      });
      return true;
    case CmdCreateVolumeTexture:
      *result = Decode<CreateVolumeTexturePayload>(streams, code, [nextId](const CreateVolumeTexturePayload& p) {
        Print(L"CreateVolumeTexture(" L" %i" L", %i" L", %i" L", %i" L", ", p.Width, p.Height, p.Depth, p.Levels);
        Api::PrintUsage(p.Usage);
        PrintFormat(p.Format);
        Print(L", %s" L", &lpTex%i_%i" L" )\n", Api::PoolName(p.Pool), v, nextId);
      });
      return true;
    case CmdCreateCubeTexture:
      *result = Decode<CreateCubeTexturePayload>(streams, code, [nextId](const CreateCubeTexturePayload& p) {
        Print(L"CreateCubeTexture(" L" %i" L", %i" L", ", p.EdgeLength, p.Levels);
        Api::PrintUsage(p.Usage);
        PrintFormat(p.Format);
        Print(L", %s" L", &lpTex%i_%i" L" )\n", Api::PoolName(p.Pool), v, nextId);
      });
      return true;
    case CmdCreateVertexBuffer:
      *result = Decode<CreateVertexBufferPayload>(streams, code, [nextId](const CreateVertexBufferPayload& p) {
        Print(L"CreateVertexBuffer(" L" %i" L", ", p.Length);
        Api::PrintUsage(p.Usage);
        PrintText(L", ");
        PrintFvf(p.FVF);
        Print(L", %s" L", &lpVertBuf%i_%i" L" )\n", Api::PoolName(p.Pool), v, nextId);
      });
      return true;
    case CmdCreateIndexBuffer:
      *result = Decode<CreateIndexBufferPayload>(streams, code, [nextId](const CreateIndexBufferPayload& p) {
        Print(L"CreateIndexBuffer(" L" %i" L", ", p.Length);
        Api::PrintUsage(p.Usage);
        PrintFormat(p.Format);
        Print(L", %s" L", &lpIndexBuf%i_%i" L" )\n", Api::PoolName(p.Pool), v, nextId);
      });
      return true;
    // The surface may already have an id, so the one it gets is not known here.
    case CmdGetDepthStencilSurface:
      *result = Decode<GetDepthStencilSurfacePayload>(streams, code, [](const GetDepthStencilSurfacePayload&) {
        Print(L"GetDepthStencilSurface(" L" &lpSurf%i_??" L" )\n", v);
      });
      return true;
    case CmdSetRenderState:
      *result = Decode<SetRenderStatePayload>(streams, code, [](const SetRenderStatePayload& p) {
        Print(L"SetRenderState(" L" %s" L", 0x%X" L" )\n", Api::RenderStateName(p.State), p.Value);
      });
      return true;
    case CmdGetRenderState:
      *result = Decode<GetRenderStatePayload>(streams, code, [](const GetRenderStatePayload& p) {
        Print(L"GetRenderState(" L" %s" L", &Value" L" )\n", Api::RenderStateName(p.State));
      });
      return true;
    case CmdSetTexture:
      *result = Decode<SetTexturePayload>(streams, code, [](const SetTexturePayload& p) {
        Print(L"SetTexture(" L" %i" L", lpTex%i_%i" L" )\n", p.Stage, v, p.Texture);
      });
      return true;
    case CmdSetTextureStageState:
      *result = Decode<SetTextureStageStatePayload>(streams, code, [](const SetTextureStageStatePayload& p) {
        Print(L"SetTextureStageState(" L" %i" L", %s" L", 0x%X" L" )\n", p.Stage, Api::TextureStageStateName(p.Type),
              p.Value);
      });
      return true;
    case CmdGetTextureStageState:
      *result = Decode<GetTextureStageStatePayload>(streams, code, [](const GetTextureStageStatePayload& p) {
        Print(L"GetTextureStageState(" L" %i" L", %s" L", &Value" L" )\n", p.Stage, Api::TextureStageStateName(p.Type));
      });
      return true;
    case CmdProcessVertices16:
    case CmdProcessVertices32:
      *result = Decode<ProcessVerticesPayload>(streams, code, [](const ProcessVerticesPayload& p) {
        Print(L"ProcessVertices(" L" %i" L", %i" L", %i" L", lpVertBuf%i_%i" L", 0x%X" L" )\n", p.SrcStartIndex,
              p.DestIndex, p.VertexCount, v, p.DestBuffer, p.Flags);
      });
      return true;
    default: return DecodeSharedDeviceCall(code, streams, result);
  }
}
