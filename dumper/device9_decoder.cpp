/*
 * Prints the listing lines of calls recorded on a Direct3D 9 device, in the same three stages as
 * for Direct3D 8: its own switch, then DecodeDeviceCall with this API's names, then
 * UnknownDecoder. The prefix comes first, and the chosen case reads the payload and completes the
 * line. Shaders, vertex declarations and state blocks take ids from the object table here, so more
 * of the creating calls print the next id. Calls on shader constants that show their range share
 * one helper.
 */
#include "device9_decoder.h"

#include "decoder_support.h"
#include "device_lines.h"
#include "enum_names.h"
#include "records/device9_payloads.h"
#include "records/device_payloads.h"

namespace {

// Source of the names that the default case passes on as Device9Names.
RBQ_DEVICE_NAMES(9);

// The shader-constant setters of pixel shaders and all the getters print alike under their own names.
template <class P>
int32_t DecodeShaderConstants(StreamFile** streams, uint16_t code, const wchar_t* label) {
  // P needs the fields StartRegister and Count. With the label GetVertexShaderConstantF, start 4
  // and count 2 the line ends in "GetVertexShaderConstantF( 4, pConstantData, 2 )". The lambda
  // keeps only the label's pointer, which is enough because Decode runs it before returning.
  return Decode<P>(streams, code, [label](const P& p) {
    Print(L"%s(" L" %i" L", pConstantData" L", %i" L" )\n", label, p.StartRegister, p.Count);
  });
}

}  // namespace

// As for the Direct3D 8 device: objects that a call creates print as the table's next id,
// which the creation record after this record takes; getters whose surface may already have an
// id print question marks. Shaders, declarations and state blocks are objects of their own here.
int32_t Device9Decoder::handleCommand(uint16_t code, StreamFile** streams) {
  // The object name printed here must stay in step with ids alone: a failing case cannot take the
  // prefix back.
  Print(L"%3i: lpD3DDev9_%i->", code, id());
  // Fetched before the switch so that the creating cases share one value. The table does not grow
  // while this record is decoded; the creation record that follows takes the id.
  const uint32_t nextId = table()->nextId();
  switch (code) {
    case CmdEvictManagedResources:
      return DecodeWhole<EvictManagedResourcesPayload>(streams, code, L"EvictManagedResources(" L" )\n");
    case CmdGetDisplayMode:
      return Decode<GetDisplayModePayload9>(streams, code, [](const GetDisplayModePayload9& p) {
        // Direct3D 9 adds a swap chain index to this call, so the payload differs from the
        // Direct3D 8 one and the text can no longer be fixed.
        Print(L"GetDisplayMode(%i,&Mode)\n", p.SwapChain);
      });
    // Swap chains are never wrapped and so have no id; the result can only print as an argument
    // name.
    case CmdGetSwapChain: return DecodeWhole<GetSwapChainPayload>(streams, code, L"GetSwapChain(" L" &pSwapChain" L" )\n");
    case CmdGetNumberOfSwapChains:
      return DecodeWhole<GetNumberOfSwapChainsPayload>(streams, code, L"GetNumberOfSwapChains()\n");
    case CmdGetRasterStatus:
      return Decode<GetRasterStatusPayload9>(streams, code, [](const GetRasterStatusPayload9& p) {
        Print(L"GetRasterStatus(" L" %i" L", &Status" L" )\n", p.SwapChain);
      });
    case CmdSetDialogBoxMode:
      return Decode<SetDialogBoxModePayload>(streams, code, [](const SetDialogBoxModePayload& p) {
        // The flag prints as the recorded number, not as TRUE or FALSE as in
        // SetSoftwareVertexProcessing.
        Print(L"SetDialogBoxMode(" L" %i" L" )\n", p.bEnableDialogs);
      });
    case CmdGetGammaRamp:
      return Decode<GetGammaRampPayload9>(streams, code, [](const GetGammaRampPayload9& p) {
        Print(L"GetGammaRamp(" L" %i" L", &Ramp" L" )\n", p.SwapChain);
      });
    case CmdSetGammaRamp:
      return Decode<SetGammaRampPayload9>(streams, code, [](const SetGammaRampPayload9& p) {
        // The index is decimal and the flags are hex; the ramp's contents do not appear.
        Print(L"SetGammaRamp(" L" %i" L", 0x%X" L", &Ramp" L" )\n", p.SwapChain, p.Flags);
      });
    case CmdStretchRect:
      return Decode<StretchRectPayload>(streams, code, [](const StretchRectPayload& p) {
        // The rectangles print as names alone, so the line does not tell whether a part or the
        // whole surface was copied. The filter is a bare number behind a cast, which keeps the
        // argument readable as an enumeration value.
        Print(L"StretchRect(" L" lpSurf9_%i" L", pSourceRect" L", lpSurf9_%i" L", pDestRect"
              L", (D3DTEXTUREFILTERTYPE) %i" L" )\n",
              p.SourceSurface, p.DestSurface, p.Filter);
      });
    // Surface, rectangle and colour are not recorded.
    case CmdColorFill: return DecodeWhole<ColorFillPayload>(streams, code, L"ColorFill()\n");
    case CmdUpdateSurface:
      return Decode<UpdateSurfacePayload>(streams, code, [](const UpdateSurfacePayload& p) {
        // Source comes before destination, as in StretchRect; both have the same type, so the
        // compiler would not notice a swap.
        Print(L"UpdateSurface(" L" lpSurf9_%i" L", pSourceRect" L", lpSurf9_%i" L", pDestPoint" L" )\n", p.SourceSurface,
              p.DestinationSurface);
      });
    case CmdCreateRenderTarget:
      return Decode<CreateRenderTargetPayload9>(streams, code, [nextId](const CreateRenderTargetPayload9& p) {
        // Split around PrintFormat, which writes the format and the separator before it.
        Print(L"CreateRenderTarget(" L" %i" L", %i", p.Width, p.Height);
        PrintFormat(p.Format);
        // The quality level stands between the multisample type and the lockable flag; the
        // Direct3D 8 form has no such argument.
        Print(L", %i" L", %i" L", %i" L", &lpSurf9_%i" L" )\n", p.MultiSample, p.MultisampleQuality, p.Lockable,
              nextId);
      });
    case CmdCreateDepthStencilSurface:
      return Decode<CreateDepthStencilSurfacePayload9>(streams, code,
                                                       [nextId](const CreateDepthStencilSurfacePayload9& p) {
        Print(L"CreateDepthStencilSurface(" L" %i" L", %i", p.Width, p.Height);
        PrintFormat(p.Format);
        // The format text equals that of CreateRenderTarget, but the third number is the discard
        // flag, not the lockable one.
        Print(L", %i" L", %i" L", %i" L", &lpSurf9_%i" L" )\n", p.MultiSample, p.MultisampleQuality, p.Discard,
              nextId);
      });
    // The shared handle is not recorded: it always prints as NULL.
    case CmdCreateOffscreenPlainSurface:
      return Decode<CreateOffscreenPlainSurfacePayload>(streams, code,
                                                        [nextId](const CreateOffscreenPlainSurfacePayload& p) {
        Print(L"CreateOffscreenPlainSurface(" L" %i" L", %i", p.Width, p.Height);
        PrintFormat(p.Format);
        // The pool prints by name through Pool9Name, while the multisample arguments of the two
        // creators above stay numbers.
        Print(L", %s" L", &lpSurf9_%i" L", NULL" L" )\n", Pool9Name(p.Pool), nextId);
      });
    case CmdGetFrontBufferData:
      return Decode<GetFrontBufferDataPayload>(streams, code, [](const GetFrontBufferDataPayload& p) {
        // The destination is a surface that the caller already holds, so its recorded id prints
        // and no new id is involved.
        Print(L"GetFrontBufferData(" L" %i" L", lpSurf9_%i" L" )\n", p.SwapChain, p.DestSurface);
      });
    case CmdGetBackBuffer:
      return Decode<GetBackBufferPayload9>(streams, code, [](const GetBackBufferPayload9& p) {
        // Three numbers print here: the swap chain, the buffer within it and the buffer type, in
        // the order of the call.
        Print(L"GetBackBuffer(" L" %i" L", %i" L", %i" L", &lpSurf9_??" L" )\n", p.SwapChain, p.BackBuffer, p.Type);
      });
    case CmdSetRenderTarget:
      return Decode<SetRenderTargetPayload9>(streams, code, [](const SetRenderTargetPayload9& p) {
        // Targets are set one at a time by index in this API, and the depth surface has a call of
        // its own below. The full set of targets at a draw must be gathered from several lines.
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
        // Both surfaces already exist and print by id, the render target being the source.
        Print(L"GetRenderTargetData(" L" lpSurf9_%i" L", lpSurf9_%i" L" )\n", p.RenderTarget, p.DestSurface);
      });
    case CmdSetScissorRect:
      // The payload is read but its coordinates do not reach the listing.
      return DecodeWhole<SetScissorRectPayload>(streams, code, L"SetScissorRect(" L" &rect" L" )\n");
    case CmdGetScissorRect:
      return DecodeWhole<GetScissorRectPayload>(streams, code, L"GetScissorRect(" L" &rect" L" )\n");
    case CmdSetSoftwareVertexProcessing:
      return Decode<SetSoftwareVertexProcessingPayload>(streams, code,
                                                        [](const SetSoftwareVertexProcessingPayload& p) {
        // Any nonzero value prints as TRUE, so the recorded number itself is lost.
        Print(L"SetSoftwareVertexProcessing(" L" %s" L" )\n", p.bSoftware ? L"TRUE" : L"FALSE");
      });
    case CmdGetSoftwareVertexProcessing:
      return DecodeWhole<GetSoftwareVertexProcessingPayload>(streams, code, L"GetSoftwareVertexProcessing(" L" )\n");
    case CmdSetNPatchMode:
      return Decode<SetNPatchModePayload>(streams, code, [](const SetNPatchModePayload& p) {
        // The format %f takes a double, and the cast gives the argument that type however Print
        // passes it on. A value of 4 prints as 4.000000.
        Print(L"SetNPatchMode(" L" %f" L" )\n", static_cast<double>(p.nSegments));
      });
    case CmdGetNPatchMode: return DecodeWhole<GetNPatchModePayload>(streams, code, L"GetNPatchMode(" L" )\n");
    case CmdEndStateBlock:
      // Decode is used although the payload is ignored, because the text depends on nextId and
      // DecodeWhole takes only a fixed one. With a next id of 9 the line shows &lpSB_9, the name
      // under which StateBlock9Decoder later prints the block's own calls.
      return Decode<EndStateBlockPayload>(streams, code, [nextId](const EndStateBlockPayload&) {
        Print(L"EndStateBlock( &lpSB_%i )\n", nextId);
      });
    case CmdCreateStateBlock:
      return Decode<CreateStateBlockPayload>(streams, code, [nextId](const CreateStateBlockPayload& p) {
        // The block's type stays a number; the id follows the same rule as in EndStateBlock.
        Print(L"CreateStateBlock( %i, &lpSB_%i )\n", p.Type, nextId);
      });
    case CmdGetSamplerState:
      return Decode<GetSamplerStatePayload>(streams, code, [](const GetSamplerStatePayload& p) {
        // The sampler prints as a plain number and the state by name; the value is an output, so
        // only its argument name appears.
        Print(L"GetSamplerState(" L" %i" L", %s" L", &Value" L" )\n", p.Sampler, SamplerStateName(p.Type));
      });
    case CmdSetSamplerState:
      return Decode<SetSamplerStatePayload>(streams, code, [](const SetSamplerStatePayload& p) {
        // The value prints as raw hex whatever the state. A mipmap LOD bias of 1.0, which is
        // passed as float bits, therefore shows as 0x3F800000.
        Print(L"SetSamplerState(" L" %i" L", %s" L", 0x%X" L" )\n", p.Sampler, SamplerStateName(p.Type), p.Value);
      });
    // A negative base index comes only in the u32 form and prints negative.
    case CmdDrawIndexedPrimitive8:
    case CmdDrawIndexedPrimitive16:
    case CmdDrawIndexedPrimitive32:
      return Decode<DrawIndexedPrimitivePayload9>(streams, code, [](const DrawIndexedPrimitivePayload9& p) {
        // The base vertex index is an argument of the draw in this API and comes right behind the
        // primitive type, where the Direct3D 8 line has the minimum index. It prints signed, so a
        // base of -4 shows as -4 and not as a huge number.
        Print(L"DrawIndexedPrimitive(" L" %s" L", %i" L", %i" L", %i" L", %i" L", %i" L" )\n",
              PrimitiveTypeName(p.PrimitiveType), p.BaseVertexIndex, p.MinVertexIndex, p.NumVertices, p.StartIndex,
              p.PrimitiveCount);
      });
    // Shader tokens and declaration elements lie in the buffer stream, which the dumper never opens.
    case CmdCreateVertexShader8:
    case CmdCreateVertexShader16:
    case CmdCreateVertexShader32:
      return Decode<CreateVertexShaderPayload9>(streams, code, [nextId](const CreateVertexShaderPayload9&) {
        // The name matches the one that ShaderDecl9Decoder prints, so with a next id of 20 a
        // search for lpVertexShader9_20 finds the creation, the uses and the shader's own calls.
        Print(L"CreateVertexShader(" L" pFunction, &lpVertexShader9_%i" L" )\n", nextId);
      });
    case CmdSetVertexShader:
      return Decode<SetVertexShaderPayload9>(streams, code, [](const SetVertexShaderPayload9& p) {
        // A shader is named by its id here, with no tag bit to test: FVF codes have a separate
        // call, SetFVF.
        Print(L"SetVertexShader(" L" lpVertexShader9_%i" L" )\n", p.Shader);
      });
    case CmdGetVertexShader:
      return DecodeWhole<GetVertexShaderPayload>(streams, code, L"GetVertexShader(" L" &pShader" L" )\n");
    case CmdSetVertexShaderConstantF:
      // The three vertex shader setters print only their names. First register and count are shown
      // for the getters and the pixel shader setters, which go through DecodeShaderConstants.
      return DecodeWhole<SetVertexShaderConstantFPayload>(streams, code, L"SetVertexShaderConstantF()\n");
    case CmdSetVertexShaderConstantB:
      return DecodeWhole<SetVertexShaderConstantBPayload>(streams, code, L"SetVertexShaderConstantB()\n");
    case CmdSetVertexShaderConstantI:
      return DecodeWhole<SetVertexShaderConstantIPayload>(streams, code, L"SetVertexShaderConstantI()\n");
    case CmdGetVertexShaderConstantF:
      // The template argument decides what is read and the label only what is printed. The
      // compiler does not check that they belong together, so change them as a pair.
      return DecodeShaderConstants<GetVertexShaderConstantFPayload>(streams, code, L"GetVertexShaderConstantF");
    case CmdGetVertexShaderConstantB:
      return DecodeShaderConstants<GetVertexShaderConstantBPayload>(streams, code, L"GetVertexShaderConstantB");
    case CmdGetVertexShaderConstantI:
      return DecodeShaderConstants<GetVertexShaderConstantIPayload>(streams, code, L"GetVertexShaderConstantI");
    case CmdCreateVertexDeclaration:
      return Decode<CreateVertexDeclarationPayload>(streams, code, [nextId](const CreateVertexDeclarationPayload&) {
        // Declarations draw their ids from the same table as shaders and surfaces, so the numbers
        // are not counted per type: lpVertDecl9_21 may follow lpVertexShader9_20.
        Print(L"CreateVertexDeclaration(" L" pElements, &lpVertDecl9_%i" L" )\n", nextId);
      });
    case CmdSetVertexDeclaration:
      return Decode<SetVertexDeclarationPayload>(streams, code, [](const SetVertexDeclarationPayload& p) {
        // The id prints as recorded, without a check that it belongs to a declaration.
        Print(L"SetVertexDeclaration(" L" lpVertDecl9_%i" L" )\n", p.Decl);
      });
    case CmdGetVertexDeclaration:
      return DecodeWhole<GetVertexDeclarationPayload>(streams, code, L"GetVertexDeclaration(" L" &pDecl" L" )\n");
    case CmdSetFVF:
      return Decode<SetFVFPayload>(streams, code, [](const SetFVFPayload& p) {
        // The line comes in three pieces because PrintFvf writes the code's text itself; the space
        // behind the bracket is already part of this one.
        PrintText(L"SetFVF(" L" ");
        PrintFvf(p.FVF);
        PrintText(L" )\n");
      });
    case CmdGetFVF: return DecodeWhole<GetFVFPayload>(streams, code, L"GetFVF(" L", &FVF" L" )\n");
    case CmdSetStreamSource8:
    case CmdSetStreamSource16:
    case CmdSetStreamSource32:
      return Decode<SetStreamSourcePayload9>(streams, code, [](const SetStreamSourcePayload9& p) {
        // The byte offset stands between buffer and stride; the Direct3D 8 line has no offset, so
        // the third number means something else there.
        Print(L"SetStreamSource(" L" %i" L", lpVertBuf9_%i" L", %i" L", %i" L" )\n", p.StreamNumber, p.StreamData,
              p.OffsetInBytes, p.Stride);
      });
    // Every form carries the id alone.
    case CmdGetStreamSource:
      return Decode<GetStreamSourcePayload>(streams, code, [](const GetStreamSourcePayload& p) {
        // Buffer, offset and stride are outputs of the call and print as names; the stream number
        // is the only value shown.
        Print(L"GetStreamSource(" L" %i" L", &pStreamData" L", &OffsetInBytes" L", &Stride" L" )\n", p.StreamNumber);
      });
    case CmdSetStreamSourceFreq:
      return Decode<SetStreamSourceFreqPayload>(streams, code, [](const SetStreamSourceFreqPayload& p) {
        // Hex keeps the flag in the top bits apart from the count below it: indexed data drawn for
        // 100 instances is 0x40000064.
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
        // No base vertex index prints here, since in Direct3D 9 it goes with the draw call.
        Print(L"SetIndices(" L" lpIndexBuf9_%i" L" )\n", p.IndexData);
      });
    case CmdGetIndices: return DecodeWhole<GetIndicesPayload>(streams, code, L"GetIndices(" L" &pIndexData" L" )\n");
    case CmdCreatePixelShader8:
    case CmdCreatePixelShader16:
    case CmdCreatePixelShader32:
      return Decode<CreatePixelShaderPayload>(streams, code, [nextId](const CreatePixelShaderPayload&) {
        // The payload gives nothing to print; the id alone ties this line to the shader's later
        // records under the same lpPixelShader9_ name.
        Print(L"CreatePixelShader(" L" pFunction, lpPixelShader9_%i" L" )\n", nextId);
      });
    case CmdSetPixelShader:
      return Decode<SetPixelShaderPayload9>(streams, code, [](const SetPixelShaderPayload9& p) {
        // The number is a table id in decimal, whereas the Direct3D 8 line shows a handle in hex.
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
      // The helper reports with true that it handled the code and leaves the outcome in result,
      // which can be E_FAIL. UnknownDecoder gets the record only after false; trying it first, or
      // after a failure, would treat a known device call as an unknown one.
      if (DecodeDeviceCall<Device9Names>(code, streams, nextId, &result)) return result;
      return UnknownDecoder::handleCommand(code, streams);
    }
  }
}
