/*
 * Gives each shader kind its own interface list; defining the constructors here spares
 * shader9_replay.h from including replay9_api.h.
 */
#include "shader9_replay.h"
#include "replay9_api.h"

VertexShader9Replay::VertexShader9Replay(IDirect3DVertexShader9* real, ReplayObject* device, ObjectTable* table)
    : Shader9Replay(real, device, table, VertexShader9Interfaces) {}

PixelShader9Replay::PixelShader9Replay(IDirect3DPixelShader9* real, ReplayObject* device, ObjectTable* table)
    : Shader9Replay(real, device, table, PixelShader9Interfaces) {}
