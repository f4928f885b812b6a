// Device9Replay: the calls that create, hand out or take resources, surfaces and textures.
#include "buffer9_replay.h"
#include "device9_replay.h"
#include "private_data_link.h"
#include "replay/replay_adopt.h"
#include "surface9_replay.h"
#include "texture9_replay.h"

int32_t Device9Replay::stretchRect(const StretchRectPayload& p) {
  IDirect3DSurface9 *source = nullptr, *destination = nullptr;
  if (!surfaceOf(p.SourceSurface, &source) || !surfaceOf(p.DestSurface, &destination)) return E_FAIL;
  realDevice_->StretchRect(source, RecordedRect(p.SourceRect), destination, RecordedRect(p.DestRect),
                           As<D3DTEXTUREFILTERTYPE>(p.Filter));
  return 0;
}

int32_t Device9Replay::updateSurface(const UpdateSurfacePayload& p) {
  IDirect3DSurface9 *source = nullptr, *destination = nullptr;
  if (!surfaceOf(p.SourceSurface, &source) || !surfaceOf(p.DestinationSurface, &destination)) return E_FAIL;
  return realDevice_->UpdateSurface(source, RecordedRect(p.SourceRect), destination,
                                    static_cast<const POINT*>(RecordedPointOrNull(p.DestPoint)));
}

int32_t Device9Replay::updateTexture(const UpdateTexturePayload& p) {
  IDirect3DBaseTexture9 *source = nullptr, *destination = nullptr;
  if (!baseTextureOf(p.SourceTexture, &source) || !baseTextureOf(p.DestinationTexture, &destination))
    return E_FAIL;
  realDevice_->UpdateTexture(source, destination);
  return 0;
}

int32_t Device9Replay::createTexture(const CreateTexturePayload& p) {
  IDirect3DTexture9* texture = nullptr;
  HRESULT hr = realDevice_->CreateTexture(p.Width, p.Height, p.Levels, p.Usage, As<D3DFORMAT>(p.Format),
                                          As<D3DPOOL>(p.Pool), &texture, nullptr);
  return AdoptCreated<Texture9Replay>(hr, texture, this, table());
}

int32_t Device9Replay::createVolumeTexture(const CreateVolumeTexturePayload& p) {
  IDirect3DVolumeTexture9* texture = nullptr;
  HRESULT hr = realDevice_->CreateVolumeTexture(p.Width, p.Height, p.Depth, p.Levels, p.Usage,
                                                As<D3DFORMAT>(p.Format), As<D3DPOOL>(p.Pool), &texture, nullptr);
  return AdoptCreated<VolumeTexture9Replay>(hr, texture, this, table());
}

int32_t Device9Replay::createCubeTexture(const CreateCubeTexturePayload& p) {
  IDirect3DCubeTexture9* texture = nullptr;
  HRESULT hr = realDevice_->CreateCubeTexture(p.EdgeLength, p.Levels, p.Usage, As<D3DFORMAT>(p.Format),
                                              As<D3DPOOL>(p.Pool), &texture, nullptr);
  return AdoptCreated<CubeTexture9Replay>(hr, texture, this, table());
}

int32_t Device9Replay::createVertexBuffer(const CreateVertexBufferPayload& p) {
  IDirect3DVertexBuffer9* buffer = nullptr;
  HRESULT hr = realDevice_->CreateVertexBuffer(p.Length, p.Usage, p.FVF, As<D3DPOOL>(p.Pool), &buffer, nullptr);
  return AdoptCreated<VertexBuffer9Replay>(hr, buffer, this, table());
}

int32_t Device9Replay::createIndexBuffer(const CreateIndexBufferPayload& p) {
  IDirect3DIndexBuffer9* buffer = nullptr;
  HRESULT hr = realDevice_->CreateIndexBuffer(p.Length, p.Usage, As<D3DFORMAT>(p.Format), As<D3DPOOL>(p.Pool),
                                              &buffer, nullptr);
  return AdoptCreated<IndexBuffer9Replay>(hr, buffer, this, table());
}

int32_t Device9Replay::createRenderTarget(const CreateRenderTargetPayload9& p) {
  IDirect3DSurface9* surface = nullptr;
  HRESULT hr = realDevice_->CreateRenderTarget(p.Width, p.Height, As<D3DFORMAT>(p.Format),
                                               As<D3DMULTISAMPLE_TYPE>(p.MultiSample), p.MultisampleQuality,
                                               p.Lockable, &surface, nullptr);
  return AdoptCreated<Surface9Replay>(hr, surface, this, table());
}

int32_t Device9Replay::createDepthStencilSurface(const CreateDepthStencilSurfacePayload9& p) {
  IDirect3DSurface9* surface = nullptr;
  HRESULT hr = realDevice_->CreateDepthStencilSurface(p.Width, p.Height, As<D3DFORMAT>(p.Format),
                                                      As<D3DMULTISAMPLE_TYPE>(p.MultiSample), p.MultisampleQuality,
                                                      p.Discard, &surface, nullptr);
  return AdoptCreated<Surface9Replay>(hr, surface, this, table());
}

int32_t Device9Replay::createOffscreenPlainSurface(const CreateOffscreenPlainSurfacePayload& p) {
  IDirect3DSurface9* surface = nullptr;
  HRESULT hr = realDevice_->CreateOffscreenPlainSurface(p.Width, p.Height, As<D3DFORMAT>(p.Format),
                                                        As<D3DPOOL>(p.Pool), &surface, nullptr);
  return AdoptCreated<Surface9Replay>(hr, surface, this, table());
}

int32_t Device9Replay::getBackBuffer(const GetBackBufferPayload9& p) {
  IDirect3DSurface9* surface = nullptr;
  HRESULT hr = realDevice_->GetBackBuffer(p.SwapChain, p.BackBuffer, As<D3DBACKBUFFER_TYPE>(p.Type), &surface);
  return HandOutFetched<Surface9Replay>(hr, surface, this, table());
}

// A copy of the screen into a surface that the game reads back; it draws nothing, so its
// result is not examined (the screen of the playback machine may differ in size).
int32_t Device9Replay::getFrontBufferData(const GetFrontBufferDataPayload& p) {
  IDirect3DSurface9* destination = nullptr;
  if (!surfaceOf(p.DestSurface, &destination)) return E_FAIL;
  realDevice_->GetFrontBufferData(p.SwapChain, destination);
  return 0;
}

int32_t Device9Replay::setRenderTarget(const SetRenderTargetPayload9& p) {
  IDirect3DSurface9* target = nullptr;
  if (!surfaceOf(p.RenderTarget, &target)) return E_FAIL;
  return realDevice_->SetRenderTarget(p.RenderTargetIndex, target);
}

int32_t Device9Replay::getRenderTarget(const GetRenderTargetPayload9& p) {
  IDirect3DSurface9* surface = nullptr;
  HRESULT hr = realDevice_->GetRenderTarget(p.RenderTargetIndex, &surface);
  return HandOutFetched<Surface9Replay>(hr, surface, this, table());
}

int32_t Device9Replay::setDepthStencilSurface(const SetDepthStencilSurfacePayload& p) {
  IDirect3DSurface9* depthStencil = nullptr;
  if (!surfaceOf(p.NewZStencil, &depthStencil)) return E_FAIL;
  return realDevice_->SetDepthStencilSurface(depthStencil);
}

int32_t Device9Replay::getRenderTargetData(const GetRenderTargetDataPayload& p) {
  IDirect3DSurface9 *target = nullptr, *destination = nullptr;
  if (!surfaceOf(p.RenderTarget, &target) || !surfaceOf(p.DestSurface, &destination)) return E_FAIL;
  return realDevice_->GetRenderTargetData(target, destination);
}

// A device without a depth buffer answers with a failure and no surface: that ends nothing.
int32_t Device9Replay::getDepthStencilSurface(const GetDepthStencilSurfacePayload&) {
  IDirect3DSurface9* surface = nullptr;
  HRESULT hr = realDevice_->GetDepthStencilSurface(&surface);
  if (!surface) return 0;
  return HandOutFetched<Surface9Replay>(hr, surface, this, table());
}

// The capture library hands the game the texture's intercept, whose recorded Release gives this
// reference back later. A texture without replay object was handed out as the real one, whose
// release went unrecorded: that reference goes back at once.
int32_t Device9Replay::getTexture(const GetTexturePayload& p) {
  IDirect3DBaseTexture9* texture = nullptr;
  KeepIfLinked(realDevice_->GetTexture(p.Stage, &texture), texture);
  return 0;
}

int32_t Device9Replay::setTexture(const SetTexturePayload& p) {
  IDirect3DBaseTexture9* texture = nullptr;
  if (!baseTextureOf(p.Texture, &texture)) return E_FAIL;
  return realDevice_->SetTexture(p.Stage, texture);
}

int32_t Device9Replay::setStreamSource(const SetStreamSourcePayload9& p) {
  IDirect3DVertexBuffer9* buffer = nullptr;
  if (!vertexBufferOf(p.StreamData, &buffer)) return E_FAIL;
  return realDevice_->SetStreamSource(p.StreamNumber, buffer, p.OffsetInBytes, p.Stride);
}

int32_t Device9Replay::getStreamSource(const GetStreamSourcePayload& p) {
  IDirect3DVertexBuffer9* buffer = nullptr;
  UINT offset = 0, stride = 0;
  HRESULT hr = realDevice_->GetStreamSource(p.StreamNumber, &buffer, &offset, &stride);
  KeepIfLinked(hr, buffer);
  return 0;
}

int32_t Device9Replay::setStreamSourceFreq(const SetStreamSourceFreqPayload& p) {
  return realDevice_->SetStreamSourceFreq(p.StreamNumber, p.Setting);
}

int32_t Device9Replay::getStreamSourceFreq(const GetStreamSourceFreqPayload& p) {
  UINT setting = 0;
  realDevice_->GetStreamSourceFreq(p.StreamNumber, &setting);
  return 0;
}

int32_t Device9Replay::setIndices(const SetIndicesPayload9& p) {
  IDirect3DIndexBuffer9* buffer = nullptr;
  if (!indexBufferOf(p.IndexData, &buffer)) return E_FAIL;
  return realDevice_->SetIndices(buffer);
}

int32_t Device9Replay::getIndices(const GetIndicesPayload&) {
  IDirect3DIndexBuffer9* buffer = nullptr;
  HRESULT hr = realDevice_->GetIndices(&buffer);
  KeepIfLinked(hr, buffer);
  return 0;
}
