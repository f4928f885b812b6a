/*
 * Prints the listing lines of calls recorded on a Direct3D 8 device. handleCommand writes a prefix
 * with the code and the device's id, then a switch picks the payload type for the code. Decode
 * reads that payload and passes it to a lambda that finishes the line from its fields, while
 * DecodeWhole finishes it with a fixed text. Codes without a case are offered to DecodeDeviceCall,
 * which works with this API's names, and after that to UnknownDecoder.
 */
#include "device8_decoder.h"

#include "decoder_support.h"
#include "device_lines.h"
#include "enum_names.h"
#include "records/device8_payloads.h"
#include "records/device_payloads.h"

namespace {

// The digit picks the API's names, which DecodeDeviceCall receives as Device8Names in the default
// case.
RBQ_DEVICE_NAMES(8);

}  // namespace

// Objects that a call creates print as the id that their creation record, which follows this
// record, will take: the table's next id. Getters whose surface may already have an id, and
// shader handles, which are not recorded, print question marks.
int32_t Device8Decoder::handleCommand(uint16_t code, StreamFile** streams) {
  // Printed before the payload is read, so a cut payload leaves a line that holds only this
  // prefix. The cases add just the rest of the line and its newline. Code 48 on object 3 gives "
  // 48: lpD3DDev8_3->", padded to three places.
  Print(L"%3i: lpD3DDev8_%i->", code, id());
  // Printing the id does not use it up. The lambdas capture it by value: with a next id of 12,
  // CreateImageSurface ends in "&lpSurf8_12 )".
  const uint32_t nextId = table()->nextId();
  switch (code) {
    case CmdResourceManagerDiscardBytes:
      return Decode<ResourceManagerDiscardBytesPayload>(streams, code, [](const ResourceManagerDiscardBytesPayload& p) {
        Print(L"ResourceManagerDiscardBytes(" L" %i" L" )\n", p.Bytes);
      });
    // A fixed text does not make the read needless: the payload must be consumed so that the
    // stream stands at the next record's code, and a cut one must still end the dump.
    case CmdGetDisplayMode: return DecodeWhole<GetDisplayModePayload8>(streams, code, L"GetDisplayMode(&Mode)\n");
    case CmdGetRasterStatus:
      return DecodeWhole<GetRasterStatusPayload8>(streams, code, L"GetRasterStatus(" L" &Status" L" )\n");
    case CmdSetGammaRamp:
      return Decode<SetGammaRampPayload8>(streams, code, [](const SetGammaRampPayload8& p) {
        Print(L"SetGammaRamp(" L" 0x%X" L", &Ramp" L" )\n", p.Flags);
      });
    case CmdGetGammaRamp: return DecodeWhole<GetGammaRampPayload8>(streams, code, L"GetGammaRamp(" L" &Ramp" L" )\n");
    // The info type and its data are not recorded.
    case CmdGetInfo: return DecodeWhole<GetInfoPayload>(streams, code, L"GetInfo()\n");
    case CmdCopyRects:
      // The rectangles and points appear only as argument names; the count is the one thing the
      // line tells about them.
      return Decode<CopyRectsPayload>(streams, code, [](const CopyRectsPayload& p) {
        Print(L"CopyRects(" L" lpSurf8_%i" L", pSourceRectsArray" L", %i" L", lpSurf8_%i" L", pDestPointsArray" L" )\n",
              p.SourceSurface, p.RectCount, p.DestinationSurface);
      });
    case CmdCreateRenderTarget:
      return Decode<CreateRenderTargetPayload8>(streams, code, [nextId](const CreateRenderTargetPayload8& p) {
        // The line is built in three steps because PrintFormat writes the format itself. This text
        // ends without a comma, so the separator before the format is left to PrintFormat, and the
        // next text starts with its own.
        Print(L"CreateRenderTarget(" L" %i" L", %i", p.Width, p.Height);
        PrintFormat(p.Format);
        Print(L", %i" L", %i" L", &lpSurf8_%i" L" )\n", p.MultiSample, p.Lockable, nextId);
      });
    case CmdCreateDepthStencilSurface:
      return Decode<CreateDepthStencilSurfacePayload8>(streams, code, [nextId](const CreateDepthStencilSurfacePayload8& p) {
        Print(L"CreateDepthStencilSurface(" L" %i" L", %i", p.Width, p.Height);
        PrintFormat(p.Format);
        // There is no lockable argument here, unlike in CreateRenderTarget, so only the
        // multisample type stands between format and surface.
        Print(L", %i" L", &lpSurf8_%i" L" )\n", p.MultiSample, nextId);
      });
    case CmdCreateImageSurface:
      return Decode<CreateImageSurfacePayload>(streams, code, [nextId](const CreateImageSurfacePayload& p) {
        Print(L"CreateImageSurface(" L" %i" L", %i", p.Width, p.Height);
        PrintFormat(p.Format);
        Print(L", &lpSurf8_%i" L" )\n", nextId);
      });
    case CmdGetBackBuffer:
      return Decode<GetBackBufferPayload8>(streams, code, [](const GetBackBufferPayload8& p) {
        Print(L"GetBackBuffer(" L" %i" L", %i" L", &lpSurf8_??" L" )\n", p.BackBuffer, p.Type);
      });
    case CmdGetFrontBuffer:
      return Decode<GetFrontBufferPayload>(streams, code, [](const GetFrontBufferPayload& p) {
        // The caller supplies this surface, so its recorded id is known and prints as a number,
        // unlike the result of GetBackBuffer.
        Print(L"GetFrontBuffer(" L" lpSurf8_%i" L" )\n", p.DestSurface);
      });
    case CmdSetRenderTarget:
      return Decode<SetRenderTargetPayload8>(streams, code, [](const SetRenderTargetPayload8& p) {
        // One call sets both the colour target and the depth surface in this API, so two ids
        // print, the target first.
        Print(L"SetRenderTarget(" L" lpSurf8_%i" L", lpSurf8_%i" L" )\n", p.RenderTarget, p.NewZStencil);
      });
    case CmdGetRenderTarget:
      return DecodeWhole<GetRenderTargetPayload8>(streams, code, L"GetRenderTarget(" L" &lpSurf8_??" L" )\n");
    // State blocks are tokens in Direct3D 8, not objects. These five calls therefore print no
    // lpSB_ id and leave nextId alone, unlike their Direct3D 9 counterparts.
    case CmdEndStateBlock: return DecodeWhole<EndStateBlockPayload>(streams, code, L"EndStateBlock()\n");
    case CmdApplyStateBlock: return DecodeWhole<ApplyStateBlockPayload>(streams, code, L"ApplyStateBlock()\n");
    case CmdCaptureStateBlock: return DecodeWhole<CaptureStateBlockPayload>(streams, code, L"CaptureStateBlock()\n");
    case CmdDeleteStateBlock: return DecodeWhole<DeleteStateBlockPayload>(streams, code, L"DeleteStateBlock()\n");
    case CmdCreateStateBlock: return DecodeWhole<CreateStateBlockPayload>(streams, code, L"CreateStateBlock()\n");
    // The three codes share one payload type and one lambda. The code itself still goes to
    // ReadPayload, so pass it on unchanged and do not replace it with one of the labels.
    case CmdDrawIndexedPrimitive8:
    case CmdDrawIndexedPrimitive16:
    case CmdDrawIndexedPrimitive32:
      return Decode<DrawIndexedPrimitivePayload8>(streams, code, [](const DrawIndexedPrimitivePayload8& p) {
        // No base vertex index appears here because Direct3D 8 sets it together with the index
        // buffer, in SetIndices.
        Print(L"DrawIndexedPrimitive(" L" %s" L", %i" L", %i" L", %i" L", %i" L" )\n", PrimitiveTypeName(p.PrimitiveType),
              p.MinIndex, p.NumVertices, p.StartIndex, p.PrimitiveCount);
      });
    case CmdCreateVertexShader8:
    case CmdCreateVertexShader16:
    case CmdCreateVertexShader32:
      // The new handle prints as question marks rather than nextId, because a shader of this API
      // is no object and takes no id from the table.
      return DecodeWhole<CreateVertexShaderPayload8>(streams, code,
                                                     L"CreateVertexShader(" L" pDeclaration, pFunction, &hVS_0x??" L" )\n");
    case CmdSetVertexShader:
      return Decode<SetVertexShaderPayload8>(streams, code, [](const SetVertexShaderPayload8& p) {
        // This text ends at the bracket because the two branches write different spacing after it.
        PrintText(L"SetVertexShader(");
        // Bit 0 marks an emulated shader handle; anything else is an FVF code.
        if (p.Handle & 1) {
          // Shows how the handle was formed: 0x2B is 43, whose bit 0 is set, so it prints as "( 21
          // << 1) | 1".
          Print(L" ( %i << 1) | 1", p.Handle >> 1);
        } else {
          // An even value such as 0x112 comes here and is spelled out by PrintFvf; so is 0.
          PrintText(L" ");
          PrintFvf(p.Handle);
        }
        PrintText(L" )\n");
      });
    case CmdGetVertexShader: return DecodeWhole<GetVertexShaderPayload>(streams, code, L"GetVertexShader()\n");
    case CmdDeleteVertexShader:
      return Decode<DeleteVertexShaderPayload>(streams, code, [](const DeleteVertexShaderPayload& p) {
        // The handle prints whole, tag bit included: the one that SetVertexShader shows as "( 21
        // << 1) | 1" is hVS_0x2B here.
        Print(L"DeleteVertexShader(" L" hVS_0x%X" L" )\n", p.Handle);
      });
    case CmdSetVertexShaderConstant8:
    case CmdSetVertexShaderConstant32:
      // Register and count stay out of this line, whereas the getter below and the pixel shader
      // setter print them.
      return DecodeWhole<SetVertexShaderConstantPayload>(streams, code, L"SetVertexShaderConstant()\n");
    case CmdGetVertexShaderConstant:
      return Decode<GetVertexShaderConstantPayload>(streams, code, [](const GetVertexShaderConstantPayload& p) {
        Print(L"GetVertexShaderConstant(" L" %i" L", pConstantData" L", %i" L" )\n", p.Register, p.ConstantCount);
      });
    case CmdGetVertexShaderDeclaration:
      return Decode<GetVertexShaderDeclarationPayload>(streams, code, [](const GetVertexShaderDeclarationPayload& p) {
        Print(L"GetVertexShaderDeclaration(" L" hVS_0x%X" L", pData" L", &SizeOfData" L" )\n", p.Handle);
      });
    case CmdGetVertexShaderFunction:
      return Decode<GetVertexShaderFunctionPayload>(streams, code, [](const GetVertexShaderFunctionPayload& p) {
        Print(L"GetVertexShaderFunction(" L" hVS_0x%X" L", pData" L", &SizeOfData" L" )\n", p.Handle);
      });
    case CmdSetStreamSource8:
    case CmdSetStreamSource16:
    case CmdSetStreamSource32:
      return Decode<SetStreamSourcePayload8>(streams, code, [](const SetStreamSourcePayload8& p) {
        // StreamData is the id of a vertex buffer, so it can be matched with the lpVertBuf8_ name
        // of that object.
        Print(L"SetStreamSource(" L" %i" L", lpVertBuf8_%i" L", %i" L" )\n", p.StreamNumber, p.StreamData, p.Stride);
      });
    case CmdGetStreamSource:
      return Decode<GetStreamSourcePayload>(streams, code, [](const GetStreamSourcePayload& p) {
        Print(L"GetStreamSource(" L" %i" L", &pStreamData" L", &Stride" L" )\n", p.StreamNumber);
      });
    case CmdSetIndices8:
    case CmdSetIndices16:
    case CmdSetIndices32:
      return Decode<SetIndicesPayload8>(streams, code, [](const SetIndicesPayload8& p) {
        // The base vertex index belongs to this call in Direct3D 8; to read a later draw in the
        // listing, look back to the last SetIndices.
        Print(L"SetIndices(" L" lpIndexBuf8_%i" L", %i" L" )\n", p.IndexData, p.BaseVertexIndex);
      });
    case CmdGetIndices:
      return DecodeWhole<GetIndicesPayload>(streams, code, L"GetIndices(" L" &pIndexData" L", &BaseVertexIndex" L" )\n");
    case CmdCreatePixelShader8:
    case CmdCreatePixelShader16:
    case CmdCreatePixelShader32:
      return DecodeWhole<CreatePixelShaderPayload>(streams, code, L"CreatePixelShader(" L" pFunction, &hPS_0x??" L" )\n");
    case CmdSetPixelShader:
      return Decode<SetPixelShaderPayload8>(streams, code, [](const SetPixelShaderPayload8& p) {
        // The raw handle prints in hex without the bit 0 test of SetVertexShader, since this call
        // takes no FVF code that would need telling apart.
        Print(L"SetPixelShader(" L" hPS_0x%X" L" )\n", p.Handle);
      });
    case CmdGetPixelShader: return DecodeWhole<GetPixelShaderPayload>(streams, code, L"GetPixelShader(" L" &Handle" L" )\n");
    case CmdDeletePixelShader:
      return Decode<DeletePixelShaderPayload>(streams, code, [](const DeletePixelShaderPayload& p) {
        Print(L"DeletePixelShader(" L" hPS_0x%X" L" )\n", p.Handle);
      });
    case CmdSetPixelShaderConstant8:
    case CmdSetPixelShaderConstant32:
      return Decode<SetPixelShaderConstantPayload>(streams, code, [](const SetPixelShaderConstantPayload& p) {
        // The constants themselves are not listed, only the first register and how many follow.
        Print(L"SetPixelShaderConstant(" L" %i" L", pConstantData" L", %i" L" )\n", p.Register, p.ConstantCount);
      });
    case CmdGetPixelShaderConstant:
      return Decode<GetPixelShaderConstantPayload>(streams, code, [](const GetPixelShaderConstantPayload& p) {
        Print(L"GetPixelShaderConstant(" L" %i" L", pConstantData" L", %i" L" )\n", p.Register, p.ConstantCount);
      });
    case CmdGetPixelShaderFunction:
      return Decode<GetPixelShaderFunctionPayload>(streams, code, [](const GetPixelShaderFunctionPayload& p) {
        Print(L"GetPixelShaderFunction(" L" hPS_0x%X" L", pData" L", &SizeOfData" L" )\n", p.Handle);
      });
    default: {
      int32_t result = 0;
      // A true return means that the code was taken, and result then holds the outcome, which may
      // be a failure. It must be returned as it is: going on to UnknownDecoder would handle a
      // record whose payload may already be read. nextId goes along so that creation calls handled
      // there can name the same id.
      if (DecodeDeviceCall<Device8Names>(code, streams, nextId, &result)) return result;
      return UnknownDecoder::handleCommand(code, streams);
    }
  }
}
