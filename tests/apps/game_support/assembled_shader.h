// Shader tokens from assembly source, through D3DX (Wine's d3dx9 here): for the Direct3D 9 test
// games and the tests that write shader creations themselves. Include it after <d3dx9.h>.
#pragma once
#include <cstring>
#include <vector>

// The tokens, end token included; empty when the source does not assemble.
inline std::vector<DWORD> AssembleShader(const char* source) {
  ID3DXBuffer* tokens = nullptr;
  std::vector<DWORD> result;
  if (SUCCEEDED(D3DXAssembleShader(source, static_cast<UINT>(std::strlen(source)), nullptr, nullptr, 0, &tokens,
                                   nullptr)) &&
      tokens) {
    const DWORD* first = static_cast<const DWORD*>(tokens->GetBufferPointer());
    result.assign(first, first + tokens->GetBufferSize() / 4);
    tokens->Release();
  }
  return result;
}
