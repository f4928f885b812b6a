// The Direct3D 8 half of the pass-through game: d3d8.dll's other exports, imported by name.
#include <d3d8.h>
#include "game_common.h"  // ExportOf, Report

extern "C" HRESULT WINAPI ValidateVertexShader(const DWORD* code, const DWORD* declaration, const void* caps,
                                               BOOL returnError, char** errors);
extern "C" HRESULT WINAPI ValidatePixelShader(const DWORD* code, const void* caps, BOOL returnError, char** errors);

void PassThroughCalls8() {
  const DWORD vertexShader[] = {0xFFFE0101, 0x0000FFFF};  // vs_1_1, end
  const DWORD pixelShader[] = {0xFFFF0101, 0x0000FFFF};   // ps_1_1, end
  const DWORD notAShader[] = {0xDEADBEEF, 0x0000FFFF};
  Report("d3d8 ValidateVertexShader valid=%08lx invalid=%08lx",
         static_cast<unsigned long>(ValidateVertexShader(vertexShader, nullptr, nullptr, FALSE, nullptr)),
         static_cast<unsigned long>(ValidateVertexShader(notAShader, nullptr, nullptr, FALSE, nullptr)));
  Report("d3d8 ValidatePixelShader valid=%08lx invalid=%08lx",
         static_cast<unsigned long>(ValidatePixelShader(pixelShader, nullptr, FALSE, nullptr)),
         static_cast<unsigned long>(ValidatePixelShader(notAShader, nullptr, FALSE, nullptr)));
  // In both libraries: the d3d8.dll that the game loaded must answer from the system's d3d8.
  typedef void(WINAPI * MuteFn)();
  MuteFn mute = ExportOf<MuteFn>(GetModuleHandleA("d3d8.dll"), "DebugSetMute");
  if (mute) mute();
  Report("d3d8 DebugSetMute found=%d", mute != nullptr);
}

void Create8() {
  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  Report("create8 null=%d", d3d == nullptr);
  if (d3d) d3d->Release();
}
