// What the shared replay layers need to know about Direct3D 8, and the names of its resource
// layers. Include only from Direct3D 8 code.
#pragma once
#include <d3d8.h>
#include "replay/resource_replay.h"

struct Replay8Api {
  using Device = IDirect3DDevice8;
  using Resource = IDirect3DResource8;
  using BaseTexture = IDirect3DBaseTexture8;
  using LockPointer = BYTE*;
};

using Resource8Replay = ResourceReplay<Replay8Api>;
using BaseTexture8Replay = BaseTextureReplay<Replay8Api>;

// The identifiers that the capture library's Direct3D 8 intercepts answer in QueryInterface.
extern const AnsweredInterfaces Direct3D8Interfaces;
extern const AnsweredInterfaces Device8Interfaces;
extern const AnsweredInterfaces Texture8Interfaces;
extern const AnsweredInterfaces CubeTexture8Interfaces;
extern const AnsweredInterfaces VolumeTexture8Interfaces;
extern const AnsweredInterfaces VertexBuffer8Interfaces;
extern const AnsweredInterfaces IndexBuffer8Interfaces;
extern const AnsweredInterfaces Surface8Interfaces;
extern const AnsweredInterfaces Volume8Interfaces;
