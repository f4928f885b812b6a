// The loading screen's picture as a Direct3D 8 texture. Includes d3d8.h: Direct3D 8 code only.
#pragma once
#include <d3d8.h>

// Decodes PNG raw-data resource id of module into a new managed D3DFMT_A8R8G8B8 texture of
// width x height texels with one level; the picture keeps its own size in the top-left
// corner (cut at the texture's edges), the rest is transparent black. On failure *texture is
// null and the result is a failure code.
HRESULT CreateTextureFromPngResource(IDirect3DDevice8* device, HMODULE module, int id, UINT width, UINT height,
                                     IDirect3DTexture8** texture);
