// The Direct3D 8 description of the refused-call game (refused_game.h): its render target's
// patch comes from an image surface through CopyRects, and its pictures are read back through
// another. The refused-call and the crash games of Direct3D 8 use it.
#pragma once
#include <windows.h>
#include <d3d8.h>

#include "picture_api8.h"

struct RefusedApi8 : PictureApi8 {
  static constexpr const char* GameName = "refused8_game";
  using LockPointer = BYTE*;

  static HRESULT CreateRenderTarget(Device* d, UINT size, Surface** target) {
    return d->CreateRenderTarget(size, size, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, FALSE, target);
  }
  // An image surface, which lives in system memory.
  static HRESULT CreatePatch(Device* d, UINT size, Surface** patch) {
    return d->CreateImageSurface(size, size, D3DFMT_X8R8G8B8, patch);
  }
  static HRESULT CreateTexture(Device* d, UINT size, D3DPOOL pool, Texture** texture) {
    return d->CreateTexture(size, size, 1, 0, D3DFMT_A8R8G8B8, pool, texture);
  }
  static HRESULT CreateCubeTexture(Device* d, UINT size, CubeTexture** cube) {
    return d->CreateCubeTexture(size, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, cube);
  }
  static HRESULT CreateVolumeTexture(Device* d, UINT width, UINT height, UINT depth, D3DPOOL pool,
                                     VolumeTexture** volume) {
    return d->CreateVolumeTexture(width, height, depth, 1, 0, D3DFMT_A8R8G8B8, pool, volume);
  }
  static HRESULT CreateVertexBuffer(Device* d, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                    VertexBuffer** buffer) {
    return d->CreateVertexBuffer(length, usage, fvf, pool, buffer);
  }
  static HRESULT CreateIndexBuffer(Device* d, UINT length, IndexBuffer** buffer) {
    return d->CreateIndexBuffer(length, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, buffer);
  }
  static void SetFvf(Device* d, DWORD fvf) { d->SetVertexShader(fvf); }
  static void SetPointFilters(Device* d) {
    d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
  }
  static void GetRenderTarget(Device* d, Surface** target) { d->GetRenderTarget(target); }
  static void SetRenderTarget(Device* d, Surface* target) { d->SetRenderTarget(target, nullptr); }
  static void CopyPatch(Device* d, Surface* patch, LONG size, Surface* target, POINT to) {
    const RECT whole = {0, 0, size, size};
    d->CopyRects(patch, &whole, 1, target, &to);
  }
  static void SetStreamSource(Device* d, VertexBuffer* buffer, UINT stride) { d->SetStreamSource(0, buffer, stride); }
  static void SetIndices(Device* d, IndexBuffer* indices) { d->SetIndices(indices, 0); }
  static HRESULT DrawQuadIndices(Device* d) { return d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2); }
  // Copied at its own size to the left of the bottom band's right half.
  static void CopyTargetToBottom(Device* d, Surface* target, Surface* back) {
    const RECT whole = {0, 0, 32, 32};
    const POINT corner = {64, 96};
    d->CopyRects(target, &whole, 1, back, &corner);
  }
};
