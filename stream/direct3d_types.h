// What each Direct3D API calls the types that the descriptions of capture and player name by
// their role: one list for both APIs, expanded after <d3d8.h> or <d3d9.h> with V = 8 or 9
// (direct3d8_types.h, direct3d9_types.h). The two SDKs spell most structures and enumerations
// alike; the interfaces and the structures that changed carry the version.
#pragma once

// Builds a struct that holds nothing but type aliases, so code templated on it can name a Direct3D
// type by role and compile for either API. The ## operator pastes V onto the versioned names: with
// V = 8, Device becomes IDirect3DDevice8. Pasting takes the argument as spelled, so V must be the
// literal digit, not a macro or constant that stands for it. Aliases without V resolve to whatever
// the SDK header included beforehand declares, and a shared name does not promise a shared layout:
// D3DPRESENT_PARAMETERS differs between the two. A new alias must name a type that both SDKs
// declare. The expansion ends without a semicolon; the user supplies it.
#define RBQ_DIRECT3D_TYPES(V)                                 \
  struct Direct3D##V##Types {                                 \
    using Direct3D = IDirect3D##V;                            \
    using Device = IDirect3DDevice##V;                        \
    using SwapChain = IDirect3DSwapChain##V;                  \
    using Resource = IDirect3DResource##V;                    \
    using BaseTexture = IDirect3DBaseTexture##V;              \
    using Texture = IDirect3DTexture##V;                      \
    using CubeTexture = IDirect3DCubeTexture##V;              \
    using VolumeTexture = IDirect3DVolumeTexture##V;          \
    using Surface = IDirect3DSurface##V;                      \
    using Volume = IDirect3DVolume##V;                        \
    using VertexBuffer = IDirect3DVertexBuffer##V;            \
    using IndexBuffer = IDirect3DIndexBuffer##V;              \
    using AdapterIdentifier = D3DADAPTER_IDENTIFIER##V;       \
    using Caps = D3DCAPS##V;                                  \
    using Viewport = D3DVIEWPORT##V;                          \
    using Material = D3DMATERIAL##V;                          \
    using Light = D3DLIGHT##V;                                \
    using ClipStatus = D3DCLIPSTATUS##V;                      \
    using DeviceType = D3DDEVTYPE;                            \
    using DisplayMode = D3DDISPLAYMODE;                       \
    using PresentParameters = D3DPRESENT_PARAMETERS;          \
    using CreationParameters = D3DDEVICE_CREATION_PARAMETERS; \
    using ResourceType = D3DRESOURCETYPE;                     \
    using Format = D3DFORMAT;                                 \
    using SurfaceDesc = D3DSURFACE_DESC;                      \
    using VolumeDesc = D3DVOLUME_DESC;                        \
    using VertexBufferDesc = D3DVERTEXBUFFER_DESC;            \
    using IndexBufferDesc = D3DINDEXBUFFER_DESC;              \
    using LockedRect = D3DLOCKED_RECT;                        \
    using LockedBox = D3DLOCKED_BOX;                          \
    using Box = D3DBOX;                                       \
    using CubeMapFace = D3DCUBEMAP_FACES;                     \
    using TextureFilterType = D3DTEXTUREFILTERTYPE;           \
    using Rect = D3DRECT;                                     \
    using Matrix = D3DMATRIX;                                 \
    using TransformState = D3DTRANSFORMSTATETYPE;             \
    using RenderState = D3DRENDERSTATETYPE;                   \
    using TextureStageState = D3DTEXTURESTAGESTATETYPE;       \
    using PrimitiveType = D3DPRIMITIVETYPE;                   \
    using RectPatchInfo = D3DRECTPATCH_INFO;                  \
    using TriPatchInfo = D3DTRIPATCH_INFO;                    \
  }
