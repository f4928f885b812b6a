#include "device9_decoder.h"

#include "decoder_support.h"
#include "device_lines.h"
#include "enum_names.h"
#include "records/device9_payloads.h"
#include "records/device_payloads.h"

namespace {

// The shader-constant setters of pixel shaders and all the getters print alike under their own names.
template <class P>
int32_t DecodeShaderConstants(StreamFile** streams, uint16_t code, const wchar_t* label) {
  return Decode<P>(streams, code, [label](const P& p) {
    Print(L"%s(" L" %i" L", pConstantData" L", %i" L" )\n", label, p.StartRegister, p.Count);
  });
}

}  // namespace

// As for the Direct3D 8 device: objects that a call creates print as the table's next id,
// which the creation record after this record takes; getters whose surface may already have an
// id print question marks. Shaders, declarations and state blocks are objects of their own here.
int32_t Device9Decoder::handleCommand(uint16_t code, StreamFile** streams) {
  Print(L"%3i: lpD3DDev9_%i->", code, id());
  const uint32_t nextId = table()->nextId();
  switch (code) {
    case CmdTestCooperativeLevel:
      return DecodeWhole<TestCooperativeLevelPayload>(streams, code, L"TestCooperativeLevel()\n");
    case CmdGetAvailableTextureMem:
      return DecodeWhole<GetAvailableTextureMemPayload>(streams, code, L"GetAvailableTextureMem()\n");
    case CmdEvictManagedResources:
      return DecodeWhole<EvictManagedResourcesPayload>(streams, code, L"EvictManagedResources(" L" )\n");
    case CmdGetDirect3D: return DecodeWhole<GetDirect3DPayload>(streams, code, L"GetDirect3D()\n");
    case CmdGetDeviceCaps: return DecodeWhole<GetDeviceCapsPayload>(streams, code, L"GetDeviceCaps()\n");
    case CmdGetDisplayMode:
      return Decode<GetDisplayModePayload9>(streams, code, [](const GetDisplayModePayload9& p) {
        Print(L"GetDisplayMode(%i,&Mode)\n", p.SwapChain);
      });
    case CmdGetCreationParameters:
      return DecodeWhole<GetCreationParametersPayload>(streams, code, L"GetCreationParameters(&Parameters)\n");
    case CmdSetCursorProperties:
      return Decode<SetCursorPropertiesPayload>(streams, code, [](const SetCursorPropertiesPayload& p) {
        Print(L"SetCursorProperties(" L" %i" L", %i" L", lpSurf9_%i" L" )\n", p.XHotSpot, p.YHotSpot, p.CursorBitmap);
      });
    case CmdSetCursorPosition:
      return Decode<SetCursorPositionPayload>(streams, code, [](const SetCursorPositionPayload& p) {
        Print(L"SetCursorPosition(" L" %i" L", %i" L", 0x%X" L" )\n", p.X, p.Y, p.Flags);
      });
    case CmdShowCursor:
      return Decode<ShowCursorPayload>(streams, code, [](const ShowCursorPayload& p) {
        Print(L"ShowCursor(" L" %i" L" )\n", p.bShow);
      });
    case CmdCreateAdditionalSwapChain:
      return DecodeWhole<CreateAdditionalSwapChainPayload9>(
          streams, code, L"CreateAdditionalSwapChain(" L" &PresentationParameters" L", &pSwapChain" L" )\n");
    case CmdGetSwapChain: return DecodeWhole<GetSwapChainPayload>(streams, code, L"GetSwapChain(" L" &pSwapChain" L" )\n");
    case CmdGetNumberOfSwapChains:
      return DecodeWhole<GetNumberOfSwapChainsPayload>(streams, code, L"GetNumberOfSwapChains()\n");
    case CmdReset:
      return DecodeWhole<ResetPayload9>(streams, code, L"Reset(" L" &PresentationParameters" L" )\n");
    case CmdPresent:
      return DecodeWhole<PresentPayload>(streams, code, L"Present(" L" 0" L", 0" L", 0" L", 0" L" )\n");
    case CmdGetRasterStatus:
      return Decode<GetRasterStatusPayload9>(streams, code, [](const GetRasterStatusPayload9& p) {
        Print(L"GetRasterStatus(" L" %i" L", &Status" L" )\n", p.SwapChain);
      });
    case CmdSetDialogBoxMode:
      return Decode<SetDialogBoxModePayload>(streams, code, [](const SetDialogBoxModePayload& p) {
        Print(L"SetDialogBoxMode(" L" %i" L" )\n", p.bEnableDialogs);
      });
    case CmdGetGammaRamp:
      return Decode<GetGammaRampPayload9>(streams, code, [](const GetGammaRampPayload9& p) {
        Print(L"GetGammaRamp(" L" %i" L", &Ramp" L" )\n", p.SwapChain);
      });
    case CmdSetGammaRamp:
      return Decode<SetGammaRampPayload9>(streams, code, [](const SetGammaRampPayload9& p) {
        Print(L"SetGammaRamp(" L" %i" L", 0x%X" L", &Ramp" L" )\n", p.SwapChain, p.Flags);
      });
    case CmdBeginScene: return DecodeWhole<BeginScenePayload>(streams, code, L"BeginScene(" L" )\n");
    case CmdEndScene: return DecodeWhole<EndScenePayload>(streams, code, L"EndScene(" L" )\n");
    case CmdStretchRect:
      return Decode<StretchRectPayload>(streams, code, [](const StretchRectPayload& p) {
        Print(L"StretchRect(" L" lpSurf9_%i" L", pSourceRect" L", lpSurf9_%i" L", pDestRect"
              L", (D3DTEXTUREFILTERTYPE) %i" L" )\n",
              p.SourceSurface, p.DestSurface, p.Filter);
      });
    // Surface, rectangle and colour are not recorded.
    case CmdColorFill: return DecodeWhole<ColorFillPayload>(streams, code, L"ColorFill()\n");
    case CmdUpdateSurface:
      return Decode<UpdateSurfacePayload>(streams, code, [](const UpdateSurfacePayload& p) {
        Print(L"UpdateSurface(" L" lpSurf9_%i" L", pSourceRect" L", lpSurf9_%i" L", pDestPoint" L" )\n", p.SourceSurface,
              p.DestinationSurface);
      });
    case CmdUpdateTexture:
      return Decode<UpdateTexturePayload>(streams, code, [](const UpdateTexturePayload& p) {
        Print(L"UpdateTexture(" L" lpTex9_%i" L", lpTex9_%i" L" )\n", p.SourceTexture, p.DestinationTexture);
      });
    case CmdCreateTexture:
      return Decode<CreateTexturePayload>(streams, code, [nextId](const CreateTexturePayload& p) {
        Print(L"CreateTexture(" L" %i" L", %i" L", %i" L", ", p.Width, p.Height, p.Levels);
        PrintUsage9(p.Usage);
        PrintFormat(p.Format);
        Print(L", %s" L", &lpTex9_%i" L" )\n", Pool9Name(p.Pool), nextId);
      });
    case CmdCreateVolumeTexture:
      return Decode<CreateVolumeTexturePayload>(streams, code, [nextId](const CreateVolumeTexturePayload& p) {
        Print(L"CreateVolumeTexture(" L" %i" L", %i" L", %i" L", %i" L", ", p.Width, p.Height, p.Depth, p.Levels);
        PrintUsage9(p.Usage);
        PrintFormat(p.Format);
        Print(L", %s" L", &lpTex9_%i" L" )\n", Pool9Name(p.Pool), nextId);
      });
    case CmdCreateCubeTexture:
      return Decode<CreateCubeTexturePayload>(streams, code, [nextId](const CreateCubeTexturePayload& p) {
        Print(L"CreateCubeTexture(" L" %i" L", %i" L", ", p.EdgeLength, p.Levels);
        PrintUsage9(p.Usage);
        PrintFormat(p.Format);
        Print(L", %s" L", &lpTex9_%i" L" )\n", Pool9Name(p.Pool), nextId);
      });
    case CmdCreateVertexBuffer:
      return Decode<CreateVertexBufferPayload>(streams, code, [nextId](const CreateVertexBufferPayload& p) {
        Print(L"CreateVertexBuffer(" L" %i" L", ", p.Length);
        PrintUsage9(p.Usage);
        PrintText(L", ");
        PrintFvf(p.FVF);
        Print(L", %s" L", &lpVertBuf9_%i" L" )\n", Pool9Name(p.Pool), nextId);
      });
    case CmdCreateIndexBuffer:
      return Decode<CreateIndexBufferPayload>(streams, code, [nextId](const CreateIndexBufferPayload& p) {
        Print(L"CreateIndexBuffer(" L" %i" L", ", p.Length);
        PrintUsage9(p.Usage);
        PrintFormat(p.Format);
        Print(L", %s" L", &lpIndexBuf9_%i" L" )\n", Pool9Name(p.Pool), nextId);
      });
    case CmdCreateRenderTarget:
      return Decode<CreateRenderTargetPayload9>(streams, code, [nextId](const CreateRenderTargetPayload9& p) {
        Print(L"CreateRenderTarget(" L" %i" L", %i", p.Width, p.Height);
        PrintFormat(p.Format);
        Print(L", %i" L", %i" L", %i" L", &lpSurf9_%i" L" )\n", p.MultiSample, p.MultisampleQuality, p.Lockable,
              nextId);
      });
    case CmdCreateDepthStencilSurface:
      return Decode<CreateDepthStencilSurfacePayload9>(streams, code,
                                                       [nextId](const CreateDepthStencilSurfacePayload9& p) {
        Print(L"CreateDepthStencilSurface(" L" %i" L", %i", p.Width, p.Height);
        PrintFormat(p.Format);
        Print(L", %i" L", %i" L", %i" L", &lpSurf9_%i" L" )\n", p.MultiSample, p.MultisampleQuality, p.Discard,
              nextId);
      });
    // The shared handle is not recorded: it always prints as NULL.
    case CmdCreateOffscreenPlainSurface:
      return Decode<CreateOffscreenPlainSurfacePayload>(streams, code,
                                                        [nextId](const CreateOffscreenPlainSurfacePayload& p) {
        Print(L"CreateOffscreenPlainSurface(" L" %i" L", %i", p.Width, p.Height);
        PrintFormat(p.Format);
        Print(L", %s" L", &lpSurf9_%i" L", NULL" L" )\n", Pool9Name(p.Pool), nextId);
      });
    case CmdGetFrontBufferData:
      return Decode<GetFrontBufferDataPayload>(streams, code, [](const GetFrontBufferDataPayload& p) {
        Print(L"GetFrontBufferData(" L" %i" L", lpSurf9_%i" L" )\n", p.SwapChain, p.DestSurface);
      });
    case CmdGetBackBuffer:
      return Decode<GetBackBufferPayload9>(streams, code, [](const GetBackBufferPayload9& p) {
        Print(L"GetBackBuffer(" L" %i" L", %i" L", %i" L", &lpSurf9_??" L" )\n", p.SwapChain, p.BackBuffer, p.Type);
      });
    case CmdSetRenderTarget:
      return Decode<SetRenderTargetPayload9>(streams, code, [](const SetRenderTargetPayload9& p) {
        Print(L"SetRenderTarget(" L" %i" L", lpSurf9_%i" L" )\n", p.RenderTargetIndex, p.RenderTarget);
      });
    case CmdGetRenderTarget:
      return Decode<GetRenderTargetPayload9>(streams, code, [](const GetRenderTargetPayload9& p) {
        Print(L"GetRenderTarget(" L" %i" L", &lpSurf9_??" L" )\n", p.RenderTargetIndex);
      });
    case CmdSetDepthStencilSurface:
      return Decode<SetDepthStencilSurfacePayload>(streams, code, [](const SetDepthStencilSurfacePayload& p) {
        Print(L"SetDepthStencilSurface(" L" lpSurf9_%i" L" )\n", p.NewZStencil);
      });
    case CmdGetRenderTargetData:
      return Decode<GetRenderTargetDataPayload>(streams, code, [](const GetRenderTargetDataPayload& p) {
        Print(L"GetRenderTargetData(" L" lpSurf9_%i" L", lpSurf9_%i" L" )\n", p.RenderTarget, p.DestSurface);
      });
    case CmdGetDepthStencilSurface:
      return DecodeWhole<GetDepthStencilSurfacePayload>(streams, code, L"GetDepthStencilSurface(" L" &lpSurf9_??" L" )\n");
    case CmdClear: return Decode<ClearPayload>(streams, code, PrintClear);
    // The world matrices (113) come back with 256 added to their recorded byte.
    case CmdSetTransform:
    case CmdSetTransformWorldMatrix:
      return Decode<SetTransformPayload>(streams, code, [](const SetTransformPayload& p) {
        Print(L"SetTransform(" L" %i" L", &Matrix" L" )\n", p.State);
      });
    case CmdSetViewport: return DecodeWhole<SetViewportPayload>(streams, code, L"SetViewport(" L" &Viewport" L" )\n");
    case CmdGetViewport: return DecodeWhole<GetViewportPayload>(streams, code, L"GetViewport(" L" &Viewport" L" )\n");
    case CmdSetMaterial: return DecodeWhole<SetMaterialPayload>(streams, code, L"SetMaterial(" L" &Material" L" )\n");
    case CmdSetLight:
      return Decode<SetLightPayload>(streams, code, [](const SetLightPayload& p) {
        Print(L"SetLight(" L" %i" L", &Light" L" )\n", p.Index);
      });
    case CmdLightEnable:
      return Decode<LightEnablePayload>(streams, code, [](const LightEnablePayload& p) {
        Print(L"LightEnable(" L" %i" L", %i" L" )\n", p.Index, p.Enable);
      });
    case CmdSetScissorRect:
      return DecodeWhole<SetScissorRectPayload>(streams, code, L"SetScissorRect(" L" &rect" L" )\n");
    case CmdGetScissorRect:
      return DecodeWhole<GetScissorRectPayload>(streams, code, L"GetScissorRect(" L" &rect" L" )\n");
    case CmdSetSoftwareVertexProcessing:
      return Decode<SetSoftwareVertexProcessingPayload>(streams, code,
                                                        [](const SetSoftwareVertexProcessingPayload& p) {
        Print(L"SetSoftwareVertexProcessing(" L" %s" L" )\n", p.bSoftware ? L"TRUE" : L"FALSE");
      });
    case CmdGetSoftwareVertexProcessing:
      return DecodeWhole<GetSoftwareVertexProcessingPayload>(streams, code, L"GetSoftwareVertexProcessing(" L" )\n");
    case CmdSetNPatchMode:
      return Decode<SetNPatchModePayload>(streams, code, [](const SetNPatchModePayload& p) {
        Print(L"SetNPatchMode(" L" %f" L" )\n", static_cast<double>(p.nSegments));
      });
    case CmdGetNPatchMode: return DecodeWhole<GetNPatchModePayload>(streams, code, L"GetNPatchMode(" L" )\n");
    case CmdBeginStateBlock: return DecodeWhole<BeginStateBlockPayload>(streams, code, L"BeginStateBlock()\n");
    case CmdEndStateBlock:
      return Decode<EndStateBlockPayload>(streams, code, [nextId](const EndStateBlockPayload&) {
        Print(L"EndStateBlock( &lpSB_%i )\n", nextId);
      });
    case CmdCreateStateBlock:
      return Decode<CreateStateBlockPayload>(streams, code, [nextId](const CreateStateBlockPayload& p) {
        Print(L"CreateStateBlock( %i, &lpSB_%i )\n", p.Type, nextId);
      });
    case CmdValidateDevice: return DecodeWhole<ValidateDevicePayload>(streams, code, L"ValidateDevice()\n");
    case CmdSetRenderState:
      return Decode<SetRenderStatePayload>(streams, code, [](const SetRenderStatePayload& p) {
        Print(L"SetRenderState(" L" %s" L", 0x%X" L" )\n", RenderState9Name(p.State), p.Value);
      });
    case CmdSetTexture:
      return Decode<SetTexturePayload>(streams, code, [](const SetTexturePayload& p) {
        Print(L"SetTexture(" L" %i" L", lpTex9_%i" L" )\n", p.Stage, p.Texture);
      });
    case CmdGetRenderState:
      return Decode<GetRenderStatePayload>(streams, code, [](const GetRenderStatePayload& p) {
        Print(L"GetRenderState(" L" %s" L", &Value" L" )\n", RenderState9Name(p.State));
      });
    case CmdGetTextureStageState:
      return Decode<GetTextureStageStatePayload>(streams, code, [](const GetTextureStageStatePayload& p) {
        Print(L"GetTextureStageState(" L" %i" L", %s" L", &Value" L" )\n", p.Stage, TextureStageState9Name(p.Type));
      });
    case CmdSetTextureStageState:
      return Decode<SetTextureStageStatePayload>(streams, code, [](const SetTextureStageStatePayload& p) {
        Print(L"SetTextureStageState(" L" %i" L", %s" L", 0x%X" L" )\n", p.Stage, TextureStageState9Name(p.Type), p.Value);
      });
    case CmdGetSamplerState:
      return Decode<GetSamplerStatePayload>(streams, code, [](const GetSamplerStatePayload& p) {
        Print(L"GetSamplerState(" L" %i" L", %s" L", &Value" L" )\n", p.Sampler, SamplerStateName(p.Type));
      });
    case CmdSetSamplerState:
      return Decode<SetSamplerStatePayload>(streams, code, [](const SetSamplerStatePayload& p) {
        Print(L"SetSamplerState(" L" %i" L", %s" L", 0x%X" L" )\n", p.Sampler, SamplerStateName(p.Type), p.Value);
      });
    case CmdDrawPrimitive8:
    case CmdDrawPrimitive16:
    case CmdDrawPrimitive32:
      return Decode<DrawPrimitivePayload>(streams, code, [](const DrawPrimitivePayload& p) {
        Print(L"DrawPrimitive(" L" %s" L", %i" L", %i" L" )\n", PrimitiveTypeName(p.PrimitiveType), p.StartVertex,
              p.PrimitiveCount);
      });
    // A negative base index comes only in the u32 form and prints negative.
    case CmdDrawIndexedPrimitive8:
    case CmdDrawIndexedPrimitive16:
    case CmdDrawIndexedPrimitive32:
      return Decode<DrawIndexedPrimitivePayload9>(streams, code, [](const DrawIndexedPrimitivePayload9& p) {
        Print(L"DrawIndexedPrimitive(" L" %s" L", %i" L", %i" L", %i" L", %i" L", %i" L" )\n",
              PrimitiveTypeName(p.PrimitiveType), p.BaseVertexIndex, p.MinVertexIndex, p.NumVertices, p.StartIndex,
              p.PrimitiveCount);
      });
    // Vertices, shader tokens and declaration elements lie in the buffer stream, which the
    // dumper never opens.
    case CmdDrawPrimitiveUP:
      return Decode<DrawPrimitiveUPPayload>(streams, code, [](const DrawPrimitiveUPPayload& p) {
        Print(L"DrawPrimitiveUP(" L" %s" L", %i" L", pVertexStreamZeroData" L", %i" L" )\n",
              PrimitiveTypeName(p.PrimitiveType), p.PrimitiveCount, p.VertexStreamZeroStride);
      });
    case CmdCreateVertexShader8:
    case CmdCreateVertexShader16:
    case CmdCreateVertexShader32:
      return Decode<CreateVertexShaderPayload9>(streams, code, [nextId](const CreateVertexShaderPayload9&) {
        Print(L"CreateVertexShader(" L" pFunction, &lpVertexShader9_%i" L" )\n", nextId);
      });
    case CmdProcessVertices16:
    case CmdProcessVertices32:
      return Decode<ProcessVerticesPayload>(streams, code, [](const ProcessVerticesPayload& p) {
        Print(L"ProcessVertices(" L" %i" L", %i" L", %i" L", lpVertBuf9_%i" L", 0x%X" L" )\n", p.SrcStartIndex,
              p.DestIndex, p.VertexCount, p.DestBuffer, p.Flags);
      });
    case CmdSetVertexShader:
      return Decode<SetVertexShaderPayload9>(streams, code, [](const SetVertexShaderPayload9& p) {
        Print(L"SetVertexShader(" L" lpVertexShader9_%i" L" )\n", p.Shader);
      });
    case CmdGetVertexShader:
      return DecodeWhole<GetVertexShaderPayload>(streams, code, L"GetVertexShader(" L" &pShader" L" )\n");
    case CmdSetVertexShaderConstantF:
      return DecodeWhole<SetVertexShaderConstantFPayload>(streams, code, L"SetVertexShaderConstantF()\n");
    case CmdSetVertexShaderConstantB:
      return DecodeWhole<SetVertexShaderConstantBPayload>(streams, code, L"SetVertexShaderConstantB()\n");
    case CmdSetVertexShaderConstantI:
      return DecodeWhole<SetVertexShaderConstantIPayload>(streams, code, L"SetVertexShaderConstantI()\n");
    case CmdGetVertexShaderConstantF:
      return DecodeShaderConstants<GetVertexShaderConstantFPayload>(streams, code, L"GetVertexShaderConstantF");
    case CmdGetVertexShaderConstantB:
      return DecodeShaderConstants<GetVertexShaderConstantBPayload>(streams, code, L"GetVertexShaderConstantB");
    case CmdGetVertexShaderConstantI:
      return DecodeShaderConstants<GetVertexShaderConstantIPayload>(streams, code, L"GetVertexShaderConstantI");
    case CmdCreateVertexDeclaration:
      return Decode<CreateVertexDeclarationPayload>(streams, code, [nextId](const CreateVertexDeclarationPayload&) {
        Print(L"CreateVertexDeclaration(" L" pElements, &lpVertDecl9_%i" L" )\n", nextId);
      });
    case CmdSetVertexDeclaration:
      return Decode<SetVertexDeclarationPayload>(streams, code, [](const SetVertexDeclarationPayload& p) {
        Print(L"SetVertexDeclaration(" L" lpVertDecl9_%i" L" )\n", p.Decl);
      });
    case CmdGetVertexDeclaration:
      return DecodeWhole<GetVertexDeclarationPayload>(streams, code, L"GetVertexDeclaration(" L" &pDecl" L" )\n");
    case CmdSetFVF:
      return Decode<SetFVFPayload>(streams, code, [](const SetFVFPayload& p) {
        PrintText(L"SetFVF(" L" ");
        PrintFvf(p.FVF);
        PrintText(L" )\n");
      });
    case CmdGetFVF: return DecodeWhole<GetFVFPayload>(streams, code, L"GetFVF(" L", &FVF" L" )\n");
    case CmdSetStreamSource8:
    case CmdSetStreamSource16:
    case CmdSetStreamSource32:
      return Decode<SetStreamSourcePayload9>(streams, code, [](const SetStreamSourcePayload9& p) {
        Print(L"SetStreamSource(" L" %i" L", lpVertBuf9_%i" L", %i" L", %i" L" )\n", p.StreamNumber, p.StreamData,
              p.OffsetInBytes, p.Stride);
      });
    // Every form carries the id alone.
    case CmdGetStreamSource:
      return Decode<GetStreamSourcePayload>(streams, code, [](const GetStreamSourcePayload& p) {
        Print(L"GetStreamSource(" L" %i" L", &pStreamData" L", &OffsetInBytes" L", &Stride" L" )\n", p.StreamNumber);
      });
    case CmdSetStreamSourceFreq:
      return Decode<SetStreamSourceFreqPayload>(streams, code, [](const SetStreamSourceFreqPayload& p) {
        Print(L"SetStreamSourceFreq(" L" %i" L", 0x%X" L" )\n", p.StreamNumber, p.Setting);
      });
    case CmdGetStreamSourceFreq:
      return Decode<GetStreamSourceFreqPayload>(streams, code, [](const GetStreamSourceFreqPayload& p) {
        Print(L"GetStreamSourceFreq(" L" %i" L", &Setting" L" )\n", p.StreamNumber);
      });
    case CmdSetIndices8:
    case CmdSetIndices16:
    case CmdSetIndices32:
      return Decode<SetIndicesPayload9>(streams, code, [](const SetIndicesPayload9& p) {
        Print(L"SetIndices(" L" lpIndexBuf9_%i" L" )\n", p.IndexData);
      });
    case CmdGetIndices: return DecodeWhole<GetIndicesPayload>(streams, code, L"GetIndices(" L" &pIndexData" L" )\n");
    case CmdCreatePixelShader8:
    case CmdCreatePixelShader16:
    case CmdCreatePixelShader32:
      return Decode<CreatePixelShaderPayload>(streams, code, [nextId](const CreatePixelShaderPayload&) {
        Print(L"CreatePixelShader(" L" pFunction, lpPixelShader9_%i" L" )\n", nextId);
      });
    case CmdSetPixelShader:
      return Decode<SetPixelShaderPayload9>(streams, code, [](const SetPixelShaderPayload9& p) {
        Print(L"SetPixelShader(" L" lpPixelShader9_%i" L" )\n", p.Shader);
      });
    case CmdGetPixelShader:
      return DecodeWhole<GetPixelShaderPayload>(streams, code, L"GetPixelShader(" L" &pShader" L" )\n");
    case CmdSetPixelShaderConstantF:
      return DecodeShaderConstants<SetPixelShaderConstantFPayload>(streams, code, L"SetPixelShaderConstantF");
    case CmdSetPixelShaderConstantB:
      return DecodeShaderConstants<SetPixelShaderConstantBPayload>(streams, code, L"SetPixelShaderConstantB");
    case CmdSetPixelShaderConstantI:
      return DecodeShaderConstants<SetPixelShaderConstantIPayload>(streams, code, L"SetPixelShaderConstantI");
    case CmdGetPixelShaderConstantF:
      return DecodeShaderConstants<GetPixelShaderConstantFPayload>(streams, code, L"GetPixelShaderConstantF");
    case CmdGetPixelShaderConstantB:
      return DecodeShaderConstants<GetPixelShaderConstantBPayload>(streams, code, L"GetPixelShaderConstantB");
    case CmdGetPixelShaderConstantI:
      return DecodeShaderConstants<GetPixelShaderConstantIPayload>(streams, code, L"GetPixelShaderConstantI");
    default: {
      int32_t result = 0;
      if (DecodeSharedDeviceCall(code, streams, &result)) return result;
      return UnknownDecoder::handleCommand(code, streams);
    }
  }
}
