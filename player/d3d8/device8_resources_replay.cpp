// Device8Replay: the calls that create, hand out or take resources, surfaces and textures.
#include "buffer8_replay.h"
#include "device8_replay.h"
#include "private_data_link.h"
#include "replay/replay_adopt.h"
#include "surface8_replay.h"
#include "texture8_replay.h"

// Rectangles and points are parallel arrays: point i is where the upper left corner of rectangle i
// lands, without scaling. A rectangle from (0,0) to (64,32) with the point (16,8) fills (16,8) to
// (80,40).
int32_t Device8Replay::copyRects(const CopyRectsPayload& p) {
  IDirect3DSurface8 *source = nullptr, *destination = nullptr;
  if (!surfaceOf(p.SourceSurface, &source) || !surfaceOf(p.DestinationSurface, &destination)) return E_FAIL;
  return Replayed(real_->CopyRects(source, static_cast<const RECT*>(p.SourceRects), p.RectCount, destination,
                                   static_cast<const POINT*>(p.DestPoints)));
}

int32_t Device8Replay::createRenderTarget(const CreateRenderTargetPayload8& p) {
  IDirect3DSurface8* surface = nullptr;
  HRESULT hr = real_->CreateRenderTarget(p.Width, p.Height, As<D3DFORMAT>(p.Format),
                                         As<D3DMULTISAMPLE_TYPE>(p.MultiSample), p.Lockable, &surface);
  // A failure is not returned early: adopt receives the result together with the pointer, which is
  // still null if the device set nothing.
  return adopt<Surface8Replay>(hr, surface);
}

// There is no Lockable argument, because in Direct3D 8 the format decides whether a depth surface
// can be locked.
int32_t Device8Replay::createDepthStencilSurface(const CreateDepthStencilSurfacePayload8& p) {
  IDirect3DSurface8* surface = nullptr;
  HRESULT hr = real_->CreateDepthStencilSurface(p.Width, p.Height, As<D3DFORMAT>(p.Format),
                                                As<D3DMULTISAMPLE_TYPE>(p.MultiSample), &surface);
  return adopt<Surface8Replay>(hr, surface);
}

int32_t Device8Replay::createImageSurface(const CreateImageSurfacePayload& p) {
  IDirect3DSurface8* surface = nullptr;
  HRESULT hr = real_->CreateImageSurface(p.Width, p.Height, As<D3DFORMAT>(p.Format), &surface);
  return adopt<Surface8Replay>(hr, surface);
}

int32_t Device8Replay::getBackBuffer(const GetBackBufferPayload8& p) {
  IDirect3DSurface8* surface = nullptr;
  HRESULT hr = real_->GetBackBuffer(p.BackBuffer, As<D3DBACKBUFFER_TYPE>(p.Type), &surface);
  // The device returns a surface it already owns, and repeated calls can return the same one, so
  // this goes through handOutSurface and not through adopt as a new surface does.
  return handOutSurface(hr, surface);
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
  // Both surfaces are resolved before the device is touched, so a failed lookup leaves the current
  // targets in place. Null means different things to Direct3D 8 here: a null target keeps the
  // current one, a null depth-stencil surface detaches the depth buffer.
  if (!surfaceOf(p.RenderTarget, &target) || !surfaceOf(p.NewZStencil, &depthStencil)) return E_FAIL;
  return Replayed(real_->SetRenderTarget(target, depthStencil));
}

int32_t Device8Replay::getRenderTarget(const GetRenderTargetPayload8&) {
  IDirect3DSurface8* surface = nullptr;
  HRESULT hr = real_->GetRenderTarget(&surface);
  return handOutSurface(hr, surface);
}

int32_t Device8Replay::setStreamSource(const SetStreamSourcePayload8& p) {
  IDirect3DVertexBuffer8* buffer = nullptr;
  if (!vertexBufferOf(p.StreamData, &buffer)) return E_FAIL;
  return Replayed(real_->SetStreamSource(p.StreamNumber, buffer, p.Stride));
}

int32_t Device8Replay::getStreamSource(const GetStreamSourcePayload& p) {
  IDirect3DVertexBuffer8* buffer = nullptr;
  UINT stride = 0;
  HRESULT hr = real_->GetStreamSource(p.StreamNumber, &buffer, &stride);
  // The real getter adds a reference to the buffer it returns, and this is the only step here that
  // deals with it. The stride is fetched only because the call demands room for it.
  KeepIfLinked(hr, buffer);
  return 0;
}

int32_t Device8Replay::setIndices(const SetIndicesPayload8& p) {
  IDirect3DIndexBuffer8* buffer = nullptr;
  if (!indexBufferOf(p.IndexData, &buffer)) return E_FAIL;
  // Direct3D 8 sets the base vertex here and not in the draw call, so it applies to the indexed
  // draws that follow: with a base of 100, index 5 reads vertex 105.
  return Replayed(real_->SetIndices(buffer, p.BaseVertexIndex));
}

int32_t Device8Replay::getIndices(const GetIndicesPayload&) {
  IDirect3DIndexBuffer8* buffer = nullptr;
  UINT baseVertexIndex = 0;
  HRESULT hr = real_->GetIndices(&buffer, &baseVertexIndex);
  KeepIfLinked(hr, buffer);
  return 0;
}

// The source is whatever streams and vertex shader are set at this point, so the records that set
// them have to be replayed first. Only the destination is named: DestIndex 10 with VertexCount 4
// writes vertices 10 to 13.
int32_t Device8Replay::processVertices(const ProcessVerticesPayload& p) {
  IDirect3DVertexBuffer8* destination = nullptr;
  if (!vertexBufferOf(p.DestBuffer, &destination)) return E_FAIL;
  return Replayed(real_->ProcessVertices(p.SrcStartIndex, p.DestIndex, p.VertexCount, destination, p.Flags));
}
