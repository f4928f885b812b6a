// What the shared replay layers need to know about Direct3D 9, and the names of its resource
// layers. Include only from Direct3D 9 code.
#pragma once
#include <d3d9.h>
#include "replay/resource_replay.h"

struct Replay9Api {
  using Device = IDirect3DDevice9;
  using Resource = IDirect3DResource9;
  using BaseTexture = IDirect3DBaseTexture9;
  using LockPointer = void*;
};

using Resource9Replay = ResourceReplay<Replay9Api>;
using BaseTexture9Replay = BaseTextureReplay<Replay9Api>;

// The identifiers that the capture library's Direct3D 9 intercepts answer in QueryInterface.
extern const AnsweredInterfaces Direct3D9Interfaces;
extern const AnsweredInterfaces Device9Interfaces;
extern const AnsweredInterfaces Texture9Interfaces;
extern const AnsweredInterfaces CubeTexture9Interfaces;
extern const AnsweredInterfaces VolumeTexture9Interfaces;
extern const AnsweredInterfaces VertexBuffer9Interfaces;
extern const AnsweredInterfaces IndexBuffer9Interfaces;
extern const AnsweredInterfaces Surface9Interfaces;
extern const AnsweredInterfaces Volume9Interfaces;
extern const AnsweredInterfaces VertexShader9Interfaces;
extern const AnsweredInterfaces PixelShader9Interfaces;
extern const AnsweredInterfaces VertexDeclaration9Interfaces;
extern const AnsweredInterfaces StateBlock9Interfaces;
