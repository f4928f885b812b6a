/*
 * Prints the listing lines of the device calls whose text needs neither an API digit nor an object
 * id. A command code enters DecodeSharedDeviceCall, whose switch picks a payload type and hands it
 * to Decode with a callback that prints payload values, or to DecodeWhole with a finished line.
 * The template DecodeDeviceCall falls back to this switch from its default branch, so a code it
 * handles itself never arrives by that route. Structures behind pointers appear as placeholders
 * such as &Matrix, not by content. No state is kept here between calls.
 */
#include "device_lines.h"

#include "decoder_support.h"
#include "enum_names.h"
#include "text_output.h"

// Builds the line in three parts because the rectangle argument and the flag list are chosen at
// run time. With Count 0, the target and z-buffer flags, Color 0xFF000000, Z 1 and Stencil 0 it
// reads Clear( 0, 0, D3DCLEAR_TARGET|D3DCLEAR_ZBUFFER, 0xFF000000, 1.000000, 0x0 ).
void PrintClear(const ClearPayload& p) {
  // Three flags are looked at; other bits of Flags leave no trace in the line.
  bool target = p.Flags & ClearTargetFlag, zbuffer = p.Flags & ClearZBufferFlag;
  bool stencil = p.Flags & ClearStencilFlag;
  const wchar_t* first = target ? L"D3DCLEAR_TARGET" : L"";
  // A bar goes before a name only if an earlier one is present: target and stencil without
  // z-buffer give D3DCLEAR_TARGET|D3DCLEAR_STENCIL, and stencil alone gets no bar. With none of
  // the flags set the argument is empty.
  const wchar_t* second = zbuffer ? (target ? L"|D3DCLEAR_ZBUFFER" : L"D3DCLEAR_ZBUFFER") : L"";
  const wchar_t* third = stencil ? (target || zbuffer ? L"|D3DCLEAR_STENCIL" : L"D3DCLEAR_STENCIL") : L"";
  Print(L"Clear(" L" %i", p.Count);
  // The count alone decides this text; the rectangles' coordinates are not printed.
  PrintText(p.Count ? L", pRects" : L", 0");
  // Values whose flag is clear were not recorded and print as 0.
  Print(L", %s%s%s" L", 0x%08X" L", %f" L", 0x%X" L" )\n", first, second, third, p.Color, p.Z, p.Stencil);
}

// The return value says only whether the code was recognised: a decoding failure still returns
// true, and the caller has to look at *result.
bool DecodeSharedDeviceCall(uint16_t code, StreamFile** streams, int32_t* result) {
  switch (code) {
    case CmdTestCooperativeLevel:
      *result = DecodeWhole<TestCooperativeLevelPayload>(streams, code, L"TestCooperativeLevel()\n");
      return true;
    case CmdGetAvailableTextureMem:
      *result = DecodeWhole<GetAvailableTextureMemPayload>(streams, code, L"GetAvailableTextureMem()\n");
      return true;
    case CmdGetDirect3D: *result = DecodeWhole<GetDirect3DPayload>(streams, code, L"GetDirect3D()\n"); return true;
    case CmdGetDeviceCaps: *result = DecodeWhole<GetDeviceCapsPayload>(streams, code, L"GetDeviceCaps()\n"); return true;
    case CmdGetCreationParameters:
      *result = DecodeWhole<GetCreationParametersPayload>(streams, code, L"GetCreationParameters(&Parameters)\n");
      return true;
    case CmdSetCursorPosition:
      *result = Decode<SetCursorPositionPayload>(streams, code, [](const SetCursorPositionPayload& p) {
        Print(L"SetCursorPosition(" L" %i" L", %i" L", 0x%X" L" )\n", p.X, p.Y, p.Flags);
      });
      return true;
    case CmdShowCursor:
      *result = Decode<ShowCursorPayload>(streams, code, [](const ShowCursorPayload& p) {
        Print(L"ShowCursor(" L" %i" L" )\n", p.bShow);
      });
      return true;
    // The four arguments are constant text, so the zeros say nothing about what the application
    // passed to Present.
    case CmdPresent:
      *result = DecodeWhole<PresentPayload>(streams, code, L"Present(" L" 0" L", 0" L", 0" L", 0" L" )\n");
      return true;
    case CmdBeginScene: *result = DecodeWhole<BeginScenePayload>(streams, code, L"BeginScene(" L" )\n"); return true;
    case CmdEndScene: *result = DecodeWhole<EndScenePayload>(streams, code, L"EndScene(" L" )\n"); return true;
    // PrintClear takes the payload just as the lambdas do, so it serves as the callback itself.
    case CmdClear: *result = Decode<ClearPayload>(streams, code, PrintClear); return true;
    // The world matrices (113) come back with 256 added to their recorded byte.
    case CmdSetTransform:
    // Both codes share one payload type and one line, and the state prints as a number. World
    // matrix 3, recorded as 3, therefore reads SetTransform( 259, &Matrix ).
    case CmdSetTransformWorldMatrix:
      *result = Decode<SetTransformPayload>(streams, code, [](const SetTransformPayload& p) {
        Print(L"SetTransform(" L" %i" L", &Matrix" L" )\n", p.State);
      });
      return true;
    case CmdSetViewport:
      *result = DecodeWhole<SetViewportPayload>(streams, code, L"SetViewport(" L" &Viewport" L" )\n");
      return true;
    // In the Get calls a name with & marks the output argument; the value the device returned is
    // not part of the line.
    case CmdGetViewport:
      *result = DecodeWhole<GetViewportPayload>(streams, code, L"GetViewport(" L" &Viewport" L" )\n");
      return true;
    case CmdSetMaterial:
      *result = DecodeWhole<SetMaterialPayload>(streams, code, L"SetMaterial(" L" &Material" L" )\n");
      return true;
    case CmdSetLight:
      *result = Decode<SetLightPayload>(streams, code, [](const SetLightPayload& p) {
        Print(L"SetLight(" L" %i" L", &Light" L" )\n", p.Index);
      });
      return true;
    case CmdLightEnable:
      *result = Decode<LightEnablePayload>(streams, code, [](const LightEnablePayload& p) {
        Print(L"LightEnable(" L" %i" L", %i" L" )\n", p.Index, p.Enable);
      });
      return true;
    case CmdBeginStateBlock:
      *result = DecodeWhole<BeginStateBlockPayload>(streams, code, L"BeginStateBlock()\n");
      return true;
    case CmdValidateDevice:
      *result = DecodeWhole<ValidateDevicePayload>(streams, code, L"ValidateDevice()\n");
      return true;
    // Three codes lead to the same payload type and text, so the listing does not tell which of
    // them was recorded. A list of 12 triangles from vertex 0 reads DrawPrimitive(
    // D3DPT_TRIANGLELIST, 0, 12 ). A type without a name leaves the first argument empty.
    case CmdDrawPrimitive8:
    case CmdDrawPrimitive16:
    case CmdDrawPrimitive32:
      *result = Decode<DrawPrimitivePayload>(streams, code, [](const DrawPrimitivePayload& p) {
        Print(L"DrawPrimitive(" L" %s" L", %i" L", %i" L" )\n", PrimitiveTypeName(p.PrimitiveType), p.StartVertex,
              p.PrimitiveCount);
      });
      return true;
    // The vertices lie in the buffer stream, which the dumper never opens.
    case CmdDrawPrimitiveUP:
      *result = Decode<DrawPrimitiveUPPayload>(streams, code, [](const DrawPrimitiveUPPayload& p) {
        // pVertexStreamZeroData is fixed text in the pointer's place; the primitive count before
        // it and the stride after it follow the order of the API's parameters.
        Print(L"DrawPrimitiveUP(" L" %s" L", %i" L", pVertexStreamZeroData" L", %i" L" )\n",
              PrimitiveTypeName(p.PrimitiveType), p.PrimitiveCount, p.VertexStreamZeroStride);
      });
      return true;
    case CmdGetTransform:
      *result = Decode<GetTransformPayload>(streams, code, [](const GetTransformPayload& p) {
        Print(L"GetTransform(" L" %i" L", &Matrix" L" )\n", p.State);
      });
      return true;
    case CmdMultiplyTransform:
      *result = Decode<MultiplyTransformPayload>(streams, code, [](const MultiplyTransformPayload& p) {
        Print(L"MultiplyTransform(" L" %i" L", &Matrix" L" )\n", p.State);
      });
      return true;
    case CmdGetMaterial:
      *result = DecodeWhole<GetMaterialPayload>(streams, code, L"GetMaterial(" L" &Material" L" )\n");
      return true;
    case CmdGetLight:
      *result = Decode<GetLightPayload>(streams, code, [](const GetLightPayload& p) {
        Print(L"GetLight(" L" %i" L", &Light" L" )\n", p.Index);
      });
      return true;
    case CmdGetLightEnable:
      *result = Decode<GetLightEnablePayload>(streams, code, [](const GetLightEnablePayload& p) {
        Print(L"GetLightEnable(" L" %i" L", &Enable" L" )\n", p.Index);
      });
      return true;
    case CmdSetClipPlane:
      *result = Decode<SetClipPlanePayload>(streams, code, [](const SetClipPlanePayload& p) {
        Print(L"SetClipPlane(" L" %i" L", &Plane" L" )\n", p.Index);
      });
      return true;
    case CmdGetClipPlane:
      *result = Decode<GetClipPlanePayload>(streams, code, [](const GetClipPlanePayload& p) {
        Print(L"GetClipPlane(" L" %i" L", &Plane" L" )\n", p.Index);
      });
      return true;
    case CmdSetClipStatus:
      *result = DecodeWhole<SetClipStatusPayload>(streams, code, L"SetClipStatus(" L" &ClipStatus" L" )\n");
      return true;
    case CmdGetClipStatus:
      *result = DecodeWhole<GetClipStatusPayload>(streams, code, L"GetClipStatus(" L" &ClipStatus" L" )\n");
      return true;
    // The returned texture shows as &pTexture without a number, since this function receives
    // neither the API digit nor an object id. SetTexture, which prints a numbered texture, is
    // decoded in DecodeDeviceCall for that reason.
    case CmdGetTexture:
      *result = Decode<GetTexturePayload>(streams, code, [](const GetTexturePayload& p) {
        Print(L"GetTexture(" L" %i" L", &pTexture" L" )\n", p.Stage);
      });
      return true;
    case CmdSetPaletteEntries:
      *result = Decode<SetPaletteEntriesPayload>(streams, code, [](const SetPaletteEntriesPayload& p) {
        Print(L"SetPaletteEntries(" L" %i" L", &Entries" L" )\n", p.PaletteNumber);
      });
      return true;
    case CmdGetPaletteEntries:
      *result = Decode<GetPaletteEntriesPayload>(streams, code, [](const GetPaletteEntriesPayload& p) {
        Print(L"GetPaletteEntries(" L" %i" L", &Entries" L" )\n", p.PaletteNumber);
      });
      return true;
    case CmdSetCurrentTexturePalette:
      *result = Decode<SetCurrentTexturePalettePayload>(streams, code, [](const SetCurrentTexturePalettePayload& p) {
        Print(L"SetCurrentTexturePalette(" L" %i" L" )\n", p.PaletteNumber);
      });
      return true;
    case CmdGetCurrentTexturePalette:
      *result = DecodeWhole<GetCurrentTexturePalettePayload>(streams, code,
                                                             L"GetCurrentTexturePalette(" L" &PaletteNumber" L" )\n");
      return true;
    // Recorded without arguments: the capture does not implement these calls.
    case CmdDrawIndexedPrimitiveUP:
      *result = DecodeWhole<DrawIndexedPrimitiveUPPayload>(streams, code, L"DrawIndexedPrimitiveUP()\n");
      return true;
    case CmdDrawRectPatch:
      *result = DecodeWhole<DrawRectPatchPayload>(streams, code, L"DrawRectPatch()\n");
      return true;
    case CmdDrawTriPatch:
      *result = DecodeWhole<DrawTriPatchPayload>(streams, code, L"DrawTriPatch()\n");
      return true;
    case CmdDeletePatch:
      *result = DecodeWhole<DeletePatchPayload>(streams, code, L"DeletePatch()\n");
      return true;
    // *result stays untouched here, so it must not be read after false; the caller can go on to
    // codes of its own.
    default: return false;
  }
}
