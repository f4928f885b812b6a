// D3DDev9: the methods that create, hand out or take resources, surfaces and textures.
#include "device9_intercept.h"
#include "../hand_out.h"
#include "records/device9_payloads.h"
#include "records/null_structures.h"
#include "resource9_wrap.h"

// The work goes to HandOutFetched as three steps: write the record, let the runtime fill an
// out-pointer that the helper supplies, and turn the real surface into what the game gets. The
// other getters below have the same shape. A back buffer exists before the game asks for it and
// can be fetched repeatedly, so the last step is handOutSurface and not the Wraps9::Surface call
// that the creating methods use for new surfaces.
HRESULT D3DDev9::GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                               IDirect3DSurface9** ppBackBuffer) {
  // Declared first so that it lives until the return value is computed: the record, the real call
  // and the wrapping all happen within its scope. Keep it ahead of anything that records or
  // unwraps.
  CaptureCallGuard lock;
  return HandOutFetched(
      ppBackBuffer, [&] { recordPayload(GetBackBufferPayload9{iSwapChain, iBackBuffer, U(Type)}); },
      [&](IDirect3DSurface9** out) { return real_->GetBackBuffer(iSwapChain, iBackBuffer, Type, out); },
      [this](IDirect3DSurface9* s) { return handOutSurface(s); });
}

// The creating methods share one order: record the arguments, call the real device with the game's
// own out-pointer, then let HandOutCreated put an intercept around the result. The game's pointer
// holds the real texture between the last two steps, so nothing may return in between.
HRESULT D3DDev9::CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                               IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle) {
  CaptureCallGuard lock;
  // Written before the outcome is known, so a creation that the runtime then rejects is in the
  // capture as well. pSharedHandle goes to the runtime but is not part of the record.
  recordPayload(CreateTexturePayload{Width, Height, Levels, Usage, U(Format), U(Pool)});
  HRESULT hr = real_->CreateTexture(Width, Height, Levels, Usage, Format, Pool, ppTexture, pSharedHandle);
  // The wrap runs on the object the real call just returned and passes this device as the owner.
  // The result code goes in too, because the out-pointer means something only after a successful
  // creation.
  return HandOutCreated(hr, ppTexture, [this](IDirect3DTexture9* t) { return Wraps9::Texture(this, t); });
}

HRESULT D3DDev9::CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                     D3DPOOL Pool, IDirect3DVolumeTexture9** ppVolumeTexture, HANDLE* pSharedHandle) {
  CaptureCallGuard lock;
  recordPayload(CreateVolumeTexturePayload{Width, Height, Depth, Levels, Usage, U(Format), U(Pool)});
  HRESULT hr =
      real_->CreateVolumeTexture(Width, Height, Depth, Levels, Usage, Format, Pool, ppVolumeTexture, pSharedHandle);
  // The wrap must match the interface kind: a volume texture's levels are volumes, not surfaces,
  // so Wraps9::Texture would not do here.
  return HandOutCreated(hr, ppVolumeTexture, [this](IDirect3DVolumeTexture9* t) { return Wraps9::VolumeTexture(this, t); });
}

HRESULT D3DDev9::CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                   IDirect3DCubeTexture9** ppCubeTexture, HANDLE* pSharedHandle) {
  CaptureCallGuard lock;
  recordPayload(CreateCubeTexturePayload{EdgeLength, Levels, Usage, U(Format), U(Pool)});
  HRESULT hr = real_->CreateCubeTexture(EdgeLength, Levels, Usage, Format, Pool, ppCubeTexture, pSharedHandle);
  // One EdgeLength covers width and height, as cube faces are square. The wrap is again the one
  // for this kind, whose locks address a face as well as a level.
  return HandOutCreated(hr, ppCubeTexture, [this](IDirect3DCubeTexture9* t) { return Wraps9::CubeTexture(this, t); });
}

HRESULT D3DDev9::CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                    IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle) {
  CaptureCallGuard lock;
  recordPayload(CreateVertexBufferPayload{Length, Usage, FVF, U(Pool)});
  HRESULT hr = real_->CreateVertexBuffer(Length, Usage, FVF, Pool, ppVertexBuffer, pSharedHandle);
  // Unlike the texture wraps, this one also needs the size, so the lambda captures Length by
  // value. It is the byte count the game asked for, the same number that went into the record.
  return HandOutCreated(hr, ppVertexBuffer,
                        [this, Length](IDirect3DVertexBuffer9* b) { return Wraps9::VertexBuffer(this, b, Length); });
}

HRESULT D3DDev9::CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                   IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle) {
  CaptureCallGuard lock;
  recordPayload(CreateIndexBufferPayload{Length, Usage, U(Format), U(Pool)});
  HRESULT hr = real_->CreateIndexBuffer(Length, Usage, Format, Pool, ppIndexBuffer, pSharedHandle);
  // Length is in bytes here too, not a number of indices: 300 indices of 16 bits arrive as 600.
  return HandOutCreated(hr, ppIndexBuffer,
                        [this, Length](IDirect3DIndexBuffer9* b) { return Wraps9::IndexBuffer(this, b, Length); });
}

HRESULT D3DDev9::CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                    DWORD MultisampleQuality, BOOL Lockable, IDirect3DSurface9** ppSurface,
                                    HANDLE* pSharedHandle) {
  CaptureCallGuard lock;
  recordPayload(
      CreateRenderTargetPayload9{Width, Height, U(Format), U(MultiSample), MultisampleQuality, U(Lockable)});
  HRESULT hr = real_->CreateRenderTarget(Width, Height, Format, MultiSample, MultisampleQuality, Lockable, ppSurface,
                                         pSharedHandle);
  // A render target made this way belongs to no texture and has just been created, so it is
  // wrapped directly as a surface owned by this device.
  return HandOutCreated(hr, ppSurface, [this](IDirect3DSurface9* s) { return Wraps9::Surface(this, s); });
}

HRESULT D3DDev9::CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format,
                                           D3DMULTISAMPLE_TYPE MultiSample, DWORD MultisampleQuality, BOOL Discard,
                                           IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) {
  CaptureCallGuard lock;
  recordPayload(
      CreateDepthStencilSurfacePayload9{Width, Height, U(Format), U(MultiSample), MultisampleQuality, U(Discard)});
  HRESULT hr = real_->CreateDepthStencilSurface(Width, Height, Format, MultiSample, MultisampleQuality, Discard,
                                                ppSurface, pSharedHandle);
  return HandOutCreated(hr, ppSurface, [this](IDirect3DSurface9* s) { return Wraps9::Surface(this, s); });
}

HRESULT D3DDev9::UpdateSurface(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                               IDirect3DSurface9* pDestinationSurface, const POINT* pDestPoint) {
  CaptureCallGuard lock;
  // Both surfaces must be unwrapped before the record and the real call: the record needs their
  // ids, and the runtime must be given its own objects, not intercepts. The message names the
  // argument so that a failed unwrap can be traced in the log.
  uint32_t source = TranslateResource(pSourceSurface, "D3DDev9::UpdateSurface: Unable to getRes of pSourceSurface");
  uint32_t destination =
      TranslateResource(pDestinationSurface, "D3DDev9::UpdateSurface: Unable to getRes of pDestinationSurface");
  // A null rectangle or point is a valid argument, meaning the whole source or the top left
  // corner, so it is recorded through a helper that accepts null and never dereferenced here. The
  // real call still gets the game's original pointers.
  recordPayload(
      UpdateSurfacePayload{source, RectOrNullRecord(pSourceRect), destination, PointOrNullRecord(pDestPoint)});
  return real_->UpdateSurface(pSourceSurface, pSourceRect, pDestinationSurface, pDestPoint);
}

HRESULT D3DDev9::GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) {
  CaptureCallGuard lock;
  uint32_t target = TranslateResource(pRenderTarget, "D3DDev9::GetRenderTargetData: Unable to getRes of pRenderTarget");
  uint32_t destination =
      TranslateResource(pDestSurface, "D3DDev9::GetRenderTargetData: Unable to getRes of pDestSurface");
  recordPayload(GetRenderTargetDataPayload{target, destination});
  return real_->GetRenderTargetData(pRenderTarget, pDestSurface);
}

HRESULT D3DDev9::GetFrontBufferData(UINT iSwapChain, IDirect3DSurface9* pDestSurface) {
  CaptureCallGuard lock;
  uint32_t destination = TranslateResource(pDestSurface, "D3DDev9::GetFrontBufferData: Unable to getRes of pDestSurface");
  // The swap chain is recorded by its index, since the game passes no object for it; only the
  // destination surface has an id.
  recordPayload(GetFrontBufferDataPayload{iSwapChain, destination});
  return real_->GetFrontBufferData(iSwapChain, pDestSurface);
}

HRESULT D3DDev9::StretchRect(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                             IDirect3DSurface9* pDestSurface, const RECT* pDestRect, D3DTEXTUREFILTERTYPE Filter) {
  CaptureCallGuard lock;
  uint32_t source = TranslateResource(pSourceSurface, "D3DDev9::StretchRect: Unable to getRes of pSourceSurface");
  uint32_t destination = TranslateResource(pDestSurface, "D3DDev9::StretchRect: Unable to getRes of pDestSurface");
  // Source and destination rectangles are recorded separately because they may differ in size,
  // which makes the copy a scaling one. Either may be null on its own.
  recordPayload(
      StretchRectPayload{source, RectOrNullRecord(pSourceRect), destination, RectOrNullRecord(pDestRect), U(Filter)});
  return real_->StretchRect(pSourceSurface, pSourceRect, pDestSurface, pDestRect, Filter);
}

HRESULT D3DDev9::ColorFill(IDirect3DSurface9* pSurface, const RECT* pRect, D3DCOLOR color) {
  CaptureCallGuard lock;
  // The returned id is dropped because the record has no place for it. The call is still needed:
  // pSurface is passed to the real device below and must be the real surface by then.
  TranslateResource(pSurface, "D3DDev9::ColorFill: Unable to getRes of pSurface");
  recordPayload(ColorFillPayload{});
  // The payload carries no surface, rectangle or colour, so the log line marks that the capture
  // lacks them. The game's own fill still goes ahead.
  logUnimplemented("D3DDev9::ColorFill: Unimplemented");
  return real_->ColorFill(pSurface, pRect, color);
}

HRESULT D3DDev9::CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                             IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) {
  CaptureCallGuard lock;
  recordPayload(CreateOffscreenPlainSurfacePayload{Width, Height, U(Format), U(Pool)});
  HRESULT hr = real_->CreateOffscreenPlainSurface(Width, Height, Format, Pool, ppSurface, pSharedHandle);
  return HandOutCreated(hr, ppSurface, [this](IDirect3DSurface9* s) { return Wraps9::Surface(this, s); });
}

HRESULT D3DDev9::SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) {
  CaptureCallGuard lock;
  // Null is a legitimate argument, used to switch off a target with an index above 0, so it is
  // passed on and not rejected here.
  uint32_t target = TranslateResource(pRenderTarget, "D3DDev9::SetRenderTarget: Unable to getRes of pSurface");
  recordPayload(SetRenderTargetPayload9{RenderTargetIndex, target});
  return real_->SetRenderTarget(RenderTargetIndex, pRenderTarget);
}

HRESULT D3DDev9::GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) {
  CaptureCallGuard lock;
  return HandOutFetched(
      ppRenderTarget, [&] { recordPayload(GetRenderTargetPayload9{RenderTargetIndex}); },
      [&](IDirect3DSurface9** out) { return real_->GetRenderTarget(RenderTargetIndex, out); },
      [this](IDirect3DSurface9* s) { return handOutSurface(s); });
}

HRESULT D3DDev9::SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil) {
  CaptureCallGuard lock;
  // Null detaches the depth buffer and must reach the runtime like any other value.
  uint32_t zStencil = TranslateResource(pNewZStencil, "D3DDev9::SetRenderTarget: Unable to QueryInterface of pNewZStencil");
  recordPayload(SetDepthStencilSurfacePayload{zStencil});
  return real_->SetDepthStencilSurface(pNewZStencil);
}

HRESULT D3DDev9::SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) {
  CaptureCallGuard lock;
  // The argument may be a 2D, cube or volume texture behind the common base interface, so it takes
  // the base-texture unwrap and not TranslateResource.
  uint32_t texture = UnwrapBaseTextureOrLog(pTexture, "D3DDev9::SetTexture: Unable to getBaseTexture of pSourceSurface");
  recordPayload(SetTexturePayload{Stage, texture});
  return real_->SetTexture(Stage, pTexture);
}

// A destination that is no intercept cannot be recorded; the call fails untouched. The
// declaration is not recorded (a foreign one passes to the runtime unchanged), so every recorded
// call is logged as unimplemented.
HRESULT D3DDev9::ProcessVertices(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount,
                                 IDirect3DVertexBuffer9* pDestBuffer, IDirect3DVertexDeclaration9* pVertexDecl,
                                 DWORD Flags) {
  CaptureCallGuard lock;
  // getRes works on an IUnknown pointer that it may replace, hence the local copy. After success
  // this copy, not pDestBuffer, is what the real call must use.
  IUnknown* destinationObject = pDestBuffer;
  uint32_t destination = 0;
  // Null counts as success with id 0, so a null destination still reaches the runtime. For a
  // foreign buffer the return comes before the record, which leaves no trace of the call in the
  // capture stream.
  if (FAILED(getRes(&destinationObject, &destination))) {
    LogError("D3DDev9::ProcessVertices: Unable to QueryInterface of VertexBuffer");
    return E_FAIL;
  }
  IUnknown* declarationObject = pVertexDecl;
  uint32_t declaration = 0;
  // On failure the object is unchanged, so pVertexDecl keeps the game's pointer. On success it
  // becomes the real declaration, or stays null if it was null.
  if (SUCCEEDED(getDecl(&declarationObject, &declaration)))
    pVertexDecl = static_cast<IDirect3DVertexDeclaration9*>(declarationObject);
  // The record has no field for the declaration, so the player cannot replay the call.
  logMethodUnimplemented("ProcessVertices");
  recordPayload(ProcessVerticesPayload{SrcStartIndex, DestIndex, VertexCount, destination, Flags});
  return real_->ProcessVertices(SrcStartIndex, DestIndex, VertexCount,
                                static_cast<IDirect3DVertexBuffer9*>(destinationObject), pVertexDecl, Flags);
}

HRESULT D3DDev9::SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes,
                                 UINT Stride) {
  CaptureCallGuard lock;
  SetStreamSourcePayload9 p;
  p.StreamNumber = StreamNumber;
  // Id 0 stands for null but also for a pointer that carries no intercept, so the flag keeps the
  // two apart. It is taken from the game's argument before the unwrap: unbinding a stream gives a
  // true flag with id 0.
  p.StreamDataIsNull = !pStreamData;
  p.StreamData = TranslateResource(pStreamData, "D3DDev9::SetStreamSource: Unable to QueryInterface of VertexBuffer");
  p.OffsetInBytes = OffsetInBytes;
  p.Stride = Stride;
  record(p);
  return real_->SetStreamSource(StreamNumber, pStreamData, OffsetInBytes, Stride);
}

// A buffer that carries no intercept is handed out as the real one: the game keeps working,
// its calls on that buffer go unrecorded.
HRESULT D3DDev9::GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9** ppStreamData, UINT* pOffsetInBytes,
                                 UINT* pStride) {
  CaptureCallGuard lock;
  // The offset and stride go straight from the runtime to the game's pointers; only the buffer
  // needs translating on the way out.
  return HandOutFetched(
      ppStreamData, [&] { recordPayload(GetStreamSourcePayload{StreamNumber}); },
      [&](IDirect3DVertexBuffer9** out) { return real_->GetStreamSource(StreamNumber, out, pOffsetInBytes, pStride); },
      [](IDirect3DVertexBuffer9* b) { return FindInterceptOrReal(b); });
}

HRESULT D3DDev9::SetIndices(IDirect3DIndexBuffer9* pIndexData) {
  CaptureCallGuard lock;
  uint32_t indices = TranslateResource(pIndexData, "D3DDev9::SetIndices: Unable to QueryInterface of IndexBuffer");
  recordPayload(SetIndicesPayload9{indices});
  return real_->SetIndices(pIndexData);
}

// Like GetStreamSource, this looks up an existing intercept and creates none: the runtime reports
// the real buffer, and the game should get back the pointer it bound.
HRESULT D3DDev9::GetIndices(IDirect3DIndexBuffer9** ppIndexData) {
  CaptureCallGuard lock;
  return HandOutFetched(
      ppIndexData, [&] { recordPayload(GetIndicesPayload{}); },
      [this](IDirect3DIndexBuffer9** out) { return real_->GetIndices(out); },
      [](IDirect3DIndexBuffer9* b) { return FindInterceptOrReal(b); });
}
