// The Direct3D 9 description of the refused-call game (refused_game.h): its render target's
// patch comes from a plain surface in system memory through UpdateSurface, and its pictures are
// read back through another with GetRenderTargetData. The refused-call and the crash games of
// Direct3D 9 use it.
#pragma once
#include <windows.h>
#include <d3d9.h>

#include "picture_api9.h"

struct RefusedApi9 : PictureApi9 {
  static constexpr const char* GameName = "refused9_game";
  using LockPointer = void*;

  static HRESULT CreateRenderTarget(Device* d, UINT size, Surface** target) {
    return d->CreateRenderTarget(size, size, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, target, nullptr);
  }
  // In system memory, the pool that UpdateSurface takes its source from.
  static HRESULT CreatePatch(Device* d, UINT size, Surface** patch) {
    return d->CreateOffscreenPlainSurface(size, size, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, patch, nullptr);
  }
  static HRESULT CreateTexture(Device* d, UINT size, D3DPOOL pool, Texture** texture) {
    return d->CreateTexture(size, size, 1, 0, D3DFMT_A8R8G8B8, pool, texture, nullptr);
  }
  static HRESULT CreateCubeTexture(Device* d, UINT size, CubeTexture** cube) {
    return d->CreateCubeTexture(size, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, cube, nullptr);
  }
  static HRESULT CreateVolumeTexture(Device* d, UINT width, UINT height, UINT depth, D3DPOOL pool,
                                     VolumeTexture** volume) {
    return d->CreateVolumeTexture(width, height, depth, 1, 0, D3DFMT_A8R8G8B8, pool, volume, nullptr);
  }
  static HRESULT CreateVertexBuffer(Device* d, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                    VertexBuffer** buffer) {
    return d->CreateVertexBuffer(length, usage, fvf, pool, buffer, nullptr);
  }
  static HRESULT CreateIndexBuffer(Device* d, UINT length, IndexBuffer** buffer) {
    return d->CreateIndexBuffer(length, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, buffer, nullptr);
  }
  static void SetFvf(Device* d, DWORD fvf) { d->SetFVF(fvf); }
  static void SetPointFilters(Device* d) {
    d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  }
  static void GetRenderTarget(Device* d, Surface** target) { d->GetRenderTarget(0, target); }
  static void SetRenderTarget(Device* d, Surface* target) { d->SetRenderTarget(0, target); }
  static void CopyPatch(Device* d, Surface* patch, LONG, Surface* target, POINT to) {
    d->UpdateSurface(patch, nullptr, target, &to);
  }
  static void SetStreamSource(Device* d, VertexBuffer* buffer, UINT stride) {
    d->SetStreamSource(0, buffer, 0, stride);
  }
  static void SetIndices(Device* d, IndexBuffer* indices) { d->SetIndices(indices); }
  static HRESULT DrawQuadIndices(Device* d) { return d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2); }
  // Stretched into the bottom right corner.
  static void CopyTargetToBottom(Device* d, Surface* target, Surface* back) {
    const RECT corner = {64, 96, 128, 128};
    d->StretchRect(target, nullptr, back, &corner, D3DTEXF_POINT);
  }
};
