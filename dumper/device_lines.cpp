#include "device_lines.h"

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
