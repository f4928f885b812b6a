// Lengths of the game's shader token streams and vertex declarations, which Direct3D passes
// without a length. Each scan is bounded: an array without its end marker within the bound
// counts as 0 (recorded like a null array, so no block is written from it); the real runtime
// rejects such calls anyway.
#pragma once
#include <cstdint>

constexpr uint32_t MaxShaderTokens = 1u << 20;  // 4 MiB of tokens
constexpr uint32_t MaxDeclElements = 4096;

// Direct3D 8 vertex-shader declaration, in DWORDs including D3DVSD_END; 0 for null.
uint32_t DeclarationLength(const void* declaration);
// Shader function (either API), in DWORDs including the end token 0x0000FFFF; 0 for null.
uint32_t ShaderTokenLength(const void* function);
// D3DVERTEXELEMENT9 array, in elements including D3DDECL_END(); 0 for null.
uint32_t DeclElementCount(const void* elements);
