// Device9Replay: the calls that create, hand out or take resources, surfaces and textures.
#include "buffer9_replay.h"
#include "device9_replay.h"
#include "private_data_link.h"
#include "replay/replay_adopt.h"
#include "surface9_replay.h"
#include "texture9_replay.h"

int32_t Device9Replay::stretchRect(const StretchRectPayload& p) {
  IDirect3DSurface9 *source = nullptr, *destination = nullptr;
  // Both surfaces are looked up before the runtime is called, so a failed lookup ends playback
  // with nothing copied.
  if (!surfaceOf(p.SourceSurface, &source) || !surfaceOf(p.DestSurface, &destination)) return E_FAIL;
  // The result is dropped: a stretch or filter that the playback adapter refuses does not end
  // playback.
  real_->StretchRect(source, RecordedRect(p.SourceRect), destination, RecordedRect(p.DestRect),
                     As<D3DTEXTUREFILTERTYPE>(p.Filter));
  return 0;
}

int32_t Device9Replay::updateSurface(const UpdateSurfacePayload& p) {
  IDirect3DSurface9 *source = nullptr, *destination = nullptr;
  if (!surfaceOf(p.SourceSurface, &source) || !surfaceOf(p.DestinationSurface, &destination)) return E_FAIL;
  // Here a refusal is not ignored, as it is in stretchRect: the result goes through Replayed. A
  // null point makes the runtime copy to the destination's top left corner.
  return Replayed(real_->UpdateSurface(source, RecordedRect(p.SourceRect), destination,
                                       static_cast<const POINT*>(RecordedPointOrNull(p.DestPoint))));
}

int32_t Device9Replay::createRenderTarget(const CreateRenderTargetPayload9& p) {
  IDirect3DSurface9* surface = nullptr;
  // The last argument, the shared handle, is null here and in the two creations below: no surface
  // is shared with another process.
  HRESULT hr = real_->CreateRenderTarget(p.Width, p.Height, As<D3DFORMAT>(p.Format),
                                         As<D3DMULTISAMPLE_TYPE>(p.MultiSample), p.MultisampleQuality,
                                         p.Lockable, &surface, nullptr);
  // hr is not tested first, because adopt takes it together with the surface and has to see failed
  // creations too.
  return adopt<Surface9Replay>(hr, surface);
}

int32_t Device9Replay::createDepthStencilSurface(const CreateDepthStencilSurfacePayload9& p) {
  IDirect3DSurface9* surface = nullptr;
  // The argument after the multisample quality is Discard here, where CreateRenderTarget has
  // Lockable; both are BOOL, so the compiler would not notice a mix-up.
  HRESULT hr = real_->CreateDepthStencilSurface(p.Width, p.Height, As<D3DFORMAT>(p.Format),
                                                As<D3DMULTISAMPLE_TYPE>(p.MultiSample), p.MultisampleQuality,
                                                p.Discard, &surface, nullptr);
  return adopt<Surface9Replay>(hr, surface);
}

int32_t Device9Replay::createOffscreenPlainSurface(const CreateOffscreenPlainSurfacePayload& p) {
  IDirect3DSurface9* surface = nullptr;
  // The recorded pool must go through unchanged: GetRenderTargetData and GetFrontBufferData accept
  // only a system memory surface as their destination.
  HRESULT hr = real_->CreateOffscreenPlainSurface(p.Width, p.Height, As<D3DFORMAT>(p.Format),
                                                  As<D3DPOOL>(p.Pool), &surface, nullptr);
  return adopt<Surface9Replay>(hr, surface);
}

int32_t Device9Replay::getBackBuffer(const GetBackBufferPayload9& p) {
  IDirect3DSurface9* surface = nullptr;
  HRESULT hr = real_->GetBackBuffer(p.SwapChain, p.BackBuffer, As<D3DBACKBUFFER_TYPE>(p.Type), &surface);
  // The getter adds a reference to the surface it returns, so the pointer cannot simply be
  // dropped. Asking twice for one back buffer returns the same surface, hence handOutSurface and
  // not adopt, which serves newly created ones.
  return handOutSurface(hr, surface);
}

// A copy of the screen into a surface that the game reads back; it draws nothing, so its
// result is not examined (the screen of the playback machine may differ in size).
int32_t Device9Replay::getFrontBufferData(const GetFrontBufferDataPayload& p) {
  IDirect3DSurface9* destination = nullptr;
  if (!surfaceOf(p.DestSurface, &destination)) return E_FAIL;
  real_->GetFrontBufferData(p.SwapChain, destination);
  return 0;
}

int32_t Device9Replay::setRenderTarget(const SetRenderTargetPayload9& p) {
  IDirect3DSurface9* target = nullptr;
  if (!surfaceOf(p.RenderTarget, &target)) return E_FAIL;
  // Setting target 0 also resets the viewport to the whole new target, so a recorded viewport call
  // has to stay on its own side of this one.
  return Replayed(real_->SetRenderTarget(p.RenderTargetIndex, target));
}

int32_t Device9Replay::getRenderTarget(const GetRenderTargetPayload9& p) {
  IDirect3DSurface9* surface = nullptr;
  HRESULT hr = real_->GetRenderTarget(p.RenderTargetIndex, &surface);
  return handOutSurface(hr, surface);
}

int32_t Device9Replay::setDepthStencilSurface(const SetDepthStencilSurfacePayload& p) {
  IDirect3DSurface9* depthStencil = nullptr;
  if (!surfaceOf(p.NewZStencil, &depthStencil)) return E_FAIL;
  // A null surface is a valid argument to the runtime and takes the depth buffer away.
  return Replayed(real_->SetDepthStencilSurface(depthStencil));
}

int32_t Device9Replay::getRenderTargetData(const GetRenderTargetDataPayload& p) {
  IDirect3DSurface9 *target = nullptr, *destination = nullptr;
  if (!surfaceOf(p.RenderTarget, &target) || !surfaceOf(p.DestSurface, &destination)) return E_FAIL;
  // Unlike getFrontBufferData, this passes its result through Replayed: it reads a render target
  // and not the screen.
  return Replayed(real_->GetRenderTargetData(target, destination));
}

int32_t Device9Replay::setStreamSource(const SetStreamSourcePayload9& p) {
  IDirect3DVertexBuffer9* buffer = nullptr;
  if (!vertexBufferOf(p.StreamData, &buffer)) return E_FAIL;
  // Vertex n starts at OffsetInBytes + n * Stride: with offset 64 and stride 32, vertex 3 starts
  // at byte 160.
  return Replayed(real_->SetStreamSource(p.StreamNumber, buffer, p.OffsetInBytes, p.Stride));
}

int32_t Device9Replay::getStreamSource(const GetStreamSourcePayload& p) {
  IDirect3DVertexBuffer9* buffer = nullptr;
  UINT offset = 0, stride = 0;
  HRESULT hr = real_->GetStreamSource(p.StreamNumber, &buffer, &offset, &stride);
  // The getter has added a reference to the buffer, which KeepIfLinked gets along with hr. The
  // offset and stride are only there because the call needs somewhere to write them.
  KeepIfLinked(hr, buffer);
  return 0;
}

int32_t Device9Replay::setStreamSourceFreq(const SetStreamSourceFreqPayload& p) {
  // Setting carries flag bits beside the number and must stay whole: 0x40000064 is
  // D3DSTREAMSOURCE_INDEXEDDATA with 100 instances.
  return Replayed(real_->SetStreamSourceFreq(p.StreamNumber, p.Setting));
}

int32_t Device9Replay::getStreamSourceFreq(const GetStreamSourceFreqPayload& p) {
  UINT setting = 0;
  real_->GetStreamSourceFreq(p.StreamNumber, &setting);
  return 0;
}

int32_t Device9Replay::setIndices(const SetIndicesPayload9& p) {
  IDirect3DIndexBuffer9* buffer = nullptr;
  if (!indexBufferOf(p.IndexData, &buffer)) return E_FAIL;
  // Only the buffer is passed, as the base vertex index comes with each indexed draw in Direct3D
  // 9.
  return Replayed(real_->SetIndices(buffer));
}

int32_t Device9Replay::getIndices(const GetIndicesPayload&) {
  IDirect3DIndexBuffer9* buffer = nullptr;
  HRESULT hr = real_->GetIndices(&buffer);
  // As in getStreamSource, the added reference goes to KeepIfLinked, and a failed getter does not
  // end playback.
  KeepIfLinked(hr, buffer);
  return 0;
}
