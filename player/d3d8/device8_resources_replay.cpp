// Device8Replay: the calls that create, hand out or take resources, surfaces and textures.
#include "buffer8_replay.h"
#include "device8_replay.h"
#include "private_data_link.h"
#include "replay/replay_adopt.h"
#include "surface8_replay.h"
#include "texture8_replay.h"

int32_t Device8Replay::copyRects(const CopyRectsPayload& p) {
  IDirect3DSurface8 *source = nullptr, *destination = nullptr;
  if (!surfaceOf(p.SourceSurface, &source) || !surfaceOf(p.DestinationSurface, &destination)) return E_FAIL;
  return real_->CopyRects(source, static_cast<const RECT*>(p.SourceRects), p.RectCount, destination,
                          static_cast<const POINT*>(p.DestPoints));
}

int32_t Device8Replay::updateTexture(const UpdateTexturePayload& p) {
  IDirect3DBaseTexture8 *source = nullptr, *destination = nullptr;
  if (!baseTextureOf(p.SourceTexture, &source) || !baseTextureOf(p.DestinationTexture, &destination))
    return E_FAIL;
  real_->UpdateTexture(source, destination);
  return 0;
}

int32_t Device8Replay::createTexture(const CreateTexturePayload& p) {
  IDirect3DTexture8* texture = nullptr;
  HRESULT hr = real_->CreateTexture(p.Width, p.Height, p.Levels, p.Usage, As<D3DFORMAT>(p.Format),
                                    As<D3DPOOL>(p.Pool), &texture);
  return AdoptCreated<Texture8Replay>(hr, texture, this, table());
}

int32_t Device8Replay::createVolumeTexture(const CreateVolumeTexturePayload& p) {
  IDirect3DVolumeTexture8* texture = nullptr;
  HRESULT hr = real_->CreateVolumeTexture(p.Width, p.Height, p.Depth, p.Levels, p.Usage, As<D3DFORMAT>(p.Format),
                                          As<D3DPOOL>(p.Pool), &texture);
  return AdoptCreated<VolumeTexture8Replay>(hr, texture, this, table());
}

int32_t Device8Replay::createCubeTexture(const CreateCubeTexturePayload& p) {
  IDirect3DCubeTexture8* texture = nullptr;
  HRESULT hr = real_->CreateCubeTexture(p.EdgeLength, p.Levels, p.Usage, As<D3DFORMAT>(p.Format),
                                        As<D3DPOOL>(p.Pool), &texture);
  return AdoptCreated<CubeTexture8Replay>(hr, texture, this, table());
}

int32_t Device8Replay::createVertexBuffer(const CreateVertexBufferPayload& p) {
  IDirect3DVertexBuffer8* buffer = nullptr;
  HRESULT hr = real_->CreateVertexBuffer(p.Length, p.Usage, p.FVF, As<D3DPOOL>(p.Pool), &buffer);
  return AdoptCreated<VertexBuffer8Replay>(hr, buffer, this, table());
}

int32_t Device8Replay::createIndexBuffer(const CreateIndexBufferPayload& p) {
  IDirect3DIndexBuffer8* buffer = nullptr;
  HRESULT hr = real_->CreateIndexBuffer(p.Length, p.Usage, As<D3DFORMAT>(p.Format), As<D3DPOOL>(p.Pool), &buffer);
  return AdoptCreated<IndexBuffer8Replay>(hr, buffer, this, table());
}

int32_t Device8Replay::createRenderTarget(const CreateRenderTargetPayload8& p) {
  IDirect3DSurface8* surface = nullptr;
  HRESULT hr = real_->CreateRenderTarget(p.Width, p.Height, As<D3DFORMAT>(p.Format),
                                         As<D3DMULTISAMPLE_TYPE>(p.MultiSample), p.Lockable, &surface);
  return AdoptCreated<Surface8Replay>(hr, surface, this, table());
}

int32_t Device8Replay::createDepthStencilSurface(const CreateDepthStencilSurfacePayload8& p) {
  IDirect3DSurface8* surface = nullptr;
  HRESULT hr = real_->CreateDepthStencilSurface(p.Width, p.Height, As<D3DFORMAT>(p.Format),
                                                As<D3DMULTISAMPLE_TYPE>(p.MultiSample), &surface);
  return AdoptCreated<Surface8Replay>(hr, surface, this, table());
}

int32_t Device8Replay::createImageSurface(const CreateImageSurfacePayload& p) {
  IDirect3DSurface8* surface = nullptr;
  HRESULT hr = real_->CreateImageSurface(p.Width, p.Height, As<D3DFORMAT>(p.Format), &surface);
  return AdoptCreated<Surface8Replay>(hr, surface, this, table());
}

int32_t Device8Replay::getBackBuffer(const GetBackBufferPayload8& p) {
  IDirect3DSurface8* surface = nullptr;
  HRESULT hr = real_->GetBackBuffer(p.BackBuffer, As<D3DBACKBUFFER_TYPE>(p.Type), &surface);
  return HandOutFetched<Surface8Replay>(hr, surface, this, table());
}

// A copy of the screen into a surface that the game reads back; it draws nothing, so its
// result is not examined (the screen of the playback machine may differ in size).
int32_t Device8Replay::getFrontBuffer(const GetFrontBufferPayload& p) {
  IDirect3DSurface8* destination = nullptr;
  if (!surfaceOf(p.DestSurface, &destination)) return E_FAIL;
  real_->GetFrontBuffer(destination);
  return 0;
}

int32_t Device8Replay::setRenderTarget(const SetRenderTargetPayload8& p) {
  IDirect3DSurface8 *target = nullptr, *depthStencil = nullptr;
  if (!surfaceOf(p.RenderTarget, &target) || !surfaceOf(p.NewZStencil, &depthStencil)) return E_FAIL;
  return real_->SetRenderTarget(target, depthStencil);
}

int32_t Device8Replay::getRenderTarget(const GetRenderTargetPayload8&) {
  IDirect3DSurface8* surface = nullptr;
  HRESULT hr = real_->GetRenderTarget(&surface);
  return HandOutFetched<Surface8Replay>(hr, surface, this, table());
}

// A device without a depth buffer answers with a failure and no surface: that ends nothing.
int32_t Device8Replay::getDepthStencilSurface(const GetDepthStencilSurfacePayload&) {
  IDirect3DSurface8* surface = nullptr;
  HRESULT hr = real_->GetDepthStencilSurface(&surface);
  if (!surface) return 0;
  return HandOutFetched<Surface8Replay>(hr, surface, this, table());
}

// The capture library hands the game the texture's intercept, whose recorded Release gives this
// reference back later. A texture without replay object was handed out as the real one, whose
// release went unrecorded: that reference goes back at once, or the texture would outlive its
// recording (and, in the default pool, make a later Reset fail).
int32_t Device8Replay::getTexture(const GetTexturePayload& p) {
  IDirect3DBaseTexture8* texture = nullptr;
  KeepIfLinked(real_->GetTexture(p.Stage, &texture), texture);
  return 0;
}

int32_t Device8Replay::setTexture(const SetTexturePayload& p) {
  IDirect3DBaseTexture8* texture = nullptr;
  if (!baseTextureOf(p.Texture, &texture)) return E_FAIL;
  return real_->SetTexture(p.Stage, texture);
}

int32_t Device8Replay::setStreamSource(const SetStreamSourcePayload8& p) {
  IDirect3DVertexBuffer8* buffer = nullptr;
  if (!vertexBufferOf(p.StreamData, &buffer)) return E_FAIL;
  return real_->SetStreamSource(p.StreamNumber, buffer, p.Stride);
}

int32_t Device8Replay::getStreamSource(const GetStreamSourcePayload& p) {
  IDirect3DVertexBuffer8* buffer = nullptr;
  UINT stride = 0;
  HRESULT hr = real_->GetStreamSource(p.StreamNumber, &buffer, &stride);
  KeepIfLinked(hr, buffer);
  return 0;
}

int32_t Device8Replay::setIndices(const SetIndicesPayload8& p) {
  IDirect3DIndexBuffer8* buffer = nullptr;
  if (!indexBufferOf(p.IndexData, &buffer)) return E_FAIL;
  return real_->SetIndices(buffer, p.BaseVertexIndex);
}

int32_t Device8Replay::getIndices(const GetIndicesPayload&) {
  IDirect3DIndexBuffer8* buffer = nullptr;
  UINT baseVertexIndex = 0;
  HRESULT hr = real_->GetIndices(&buffer, &baseVertexIndex);
  KeepIfLinked(hr, buffer);
  return 0;
}

int32_t Device8Replay::processVertices(const ProcessVerticesPayload& p) {
  IDirect3DVertexBuffer8* destination = nullptr;
  if (!vertexBufferOf(p.DestBuffer, &destination)) return E_FAIL;
  return real_->ProcessVertices(p.SrcStartIndex, p.DestIndex, p.VertexCount, destination, p.Flags);
}
