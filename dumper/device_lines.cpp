#include "device_lines.h"

#include "decoder_support.h"
#include "text_output.h"

void PrintClear(const ClearPayload& p) {
  bool target = p.Flags & ClearTargetFlag, zbuffer = p.Flags & ClearZBufferFlag;
  bool stencil = p.Flags & ClearStencilFlag;
  const wchar_t* first = target ? L"D3DCLEAR_TARGET" : L"";
  const wchar_t* second = zbuffer ? (target ? L"|D3DCLEAR_ZBUFFER" : L"D3DCLEAR_ZBUFFER") : L"";
  const wchar_t* third = stencil ? (target || zbuffer ? L"|D3DCLEAR_STENCIL" : L"D3DCLEAR_STENCIL") : L"";
  Print(L"Clear(" L" %i", p.Count);
  PrintText(p.Count ? L", pRects" : L", 0");
  // Values whose flag is clear were not recorded and print as 0.
  Print(L", %s%s%s" L", 0x%08X" L", %f" L", 0x%X" L" )\n", first, second, third, p.Color, p.Z, p.Stencil);
}

bool DecodeSharedDeviceCall(uint16_t code, StreamFile** streams, int32_t* result) {
  switch (code) {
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
    default: return false;
  }
}
