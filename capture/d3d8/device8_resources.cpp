// D3D8Dev: the methods that create, hand out or take resources, surfaces and textures.
#include "device8_intercept.h"
#include "../hand_out.h"
#include "records/device8_payloads.h"
#include "resource8_wrap.h"

namespace {

// Names the kind of a texture that is no intercept (a real one that GetTexture handed out).
void LogForeignTextureKind(IDirect3DBaseTexture8* texture) {
  // The table keeps pointers to the interface ids, so an entry is dereferenced only when it is
  // handed to QueryInterface. The three entries are the concrete texture interfaces of Direct3D 8;
  // a texture that answers to none of them is logged with no kind at all.
  static const struct { const GUID* iid; const char* message; } kinds[] = {
      {&IID_IDirect3DCubeTexture8, "was a Cube Texture"},
      {&IID_IDirect3DVolumeTexture8, "was a Volume Texture"},
      {&IID_IDirect3DTexture8, "was a standard Texture"},
  };
  // The loop does not stop at a match: an object that answers to two of the ids gets two log
  // lines. The texture must not be null, because it is called without a check.
  for (const auto& kind : kinds) {
    IUnknown* answer = nullptr;
    if (SUCCEEDED(texture->QueryInterface(*kind.iid, reinterpret_cast<void**>(&answer))) && answer) {
      LogError("%s", kind.message);
      // A successful QueryInterface added a reference; without this Release the probe would keep
      // the texture alive after the game lets go of it.
      answer->Release();
    }
  }
}

}  // namespace

// Hands HandOutFetched three steps as callables: write the record, ask the real device, turn the
// real surface into what the game gets. When and whether a step runs is decided there. The first
// two capture this call's parameters by reference, so they must not be kept after the method
// returns.
HRESULT D3D8Dev::GetBackBuffer(UINT BackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface8** ppBackBuffer) {
  CaptureCallGuard lock;
  return HandOutFetched(
      ppBackBuffer, [&] { recordPayload(GetBackBufferPayload8{BackBuffer, U(Type)}); },
      [&](IDirect3DSurface8** out) { return real_->GetBackBuffer(BackBuffer, Type, out); },
      [this](IDirect3DSurface8* s) { return handOutSurface(s); });
}

// The pattern of the creating methods: record the request, let the real device write its own
// pointer to the game's location, then pass that location with the result to HandOutCreated, whose
// callable wraps the real object.
HRESULT D3D8Dev::CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                               IDirect3DTexture8** ppTexture) {
  CaptureCallGuard lock;
  // Recorded before the real call, so a creation that then fails is in the record too. The values
  // are those requested, not those obtained: for a 256x256 texture with Levels 0 the runtime
  // builds 9 levels, but the record says 0.
  recordPayload(CreateTexturePayload{Width, Height, Levels, Usage, U(Format), U(Pool)});
  HRESULT hr = real_->CreateTexture(Width, Height, Levels, Usage, Format, Pool, ppTexture);
  return HandOutCreated(hr, ppTexture, [this](IDirect3DTexture8* t) { return Wraps8::Texture(this, t); });
}

HRESULT D3D8Dev::CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                     D3DPOOL Pool, IDirect3DVolumeTexture8** ppVolumeTexture) {
  CaptureCallGuard lock;
  recordPayload(CreateVolumeTexturePayload{Width, Height, Depth, Levels, Usage, U(Format), U(Pool)});
  HRESULT hr = real_->CreateVolumeTexture(Width, Height, Depth, Levels, Usage, Format, Pool, ppVolumeTexture);
  return HandOutCreated(hr, ppVolumeTexture, [this](IDirect3DVolumeTexture8* t) { return Wraps8::VolumeTexture(this, t); });
}

HRESULT D3D8Dev::CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                   IDirect3DCubeTexture8** ppCubeTexture) {
  CaptureCallGuard lock;
  recordPayload(CreateCubeTexturePayload{EdgeLength, Levels, Usage, U(Format), U(Pool)});
  HRESULT hr = real_->CreateCubeTexture(EdgeLength, Levels, Usage, Format, Pool, ppCubeTexture);
  return HandOutCreated(hr, ppCubeTexture, [this](IDirect3DCubeTexture8* t) { return Wraps8::CubeTexture(this, t); });
}

HRESULT D3D8Dev::CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                    IDirect3DVertexBuffer8** ppVertexBuffer) {
  CaptureCallGuard lock;
  recordPayload(CreateVertexBufferPayload{Length, Usage, FVF, U(Pool)});
  HRESULT hr = real_->CreateVertexBuffer(Length, Usage, FVF, Pool, ppVertexBuffer);
  // Length is captured by value and goes into the wrap, so the intercept knows the size of the
  // buffer without asking the real object for its description.
  return HandOutCreated(hr, ppVertexBuffer,
                        [this, Length](IDirect3DVertexBuffer8* b) { return Wraps8::VertexBuffer(this, b, Length); });
}

HRESULT D3D8Dev::CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                   IDirect3DIndexBuffer8** ppIndexBuffer) {
  CaptureCallGuard lock;
  recordPayload(CreateIndexBufferPayload{Length, Usage, U(Format), U(Pool)});
  HRESULT hr = real_->CreateIndexBuffer(Length, Usage, Format, Pool, ppIndexBuffer);
  return HandOutCreated(hr, ppIndexBuffer,
                        [this, Length](IDirect3DIndexBuffer8* b) { return Wraps8::IndexBuffer(this, b, Length); });
}

// Creating methods wrap through Wraps8::Surface directly, since a surface just created is new.
// GetBackBuffer and GetRenderTarget use handOutSurface instead: they can return the same real
// surface repeatedly, and a Surf8 may be built only for one that has no intercept yet.
HRESULT D3D8Dev::CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                    BOOL Lockable, IDirect3DSurface8** ppSurface) {
  CaptureCallGuard lock;
  recordPayload(CreateRenderTargetPayload8{Width, Height, U(Format), U(MultiSample), U(Lockable)});
  HRESULT hr = real_->CreateRenderTarget(Width, Height, Format, MultiSample, Lockable, ppSurface);
  return HandOutCreated(hr, ppSurface, [this](IDirect3DSurface8* s) { return Wraps8::Surface(this, s); });
}

HRESULT D3D8Dev::CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format,
                                           D3DMULTISAMPLE_TYPE MultiSample, IDirect3DSurface8** ppSurface) {
  CaptureCallGuard lock;
  recordPayload(CreateDepthStencilSurfacePayload8{Width, Height, U(Format), U(MultiSample)});
  HRESULT hr = real_->CreateDepthStencilSurface(Width, Height, Format, MultiSample, ppSurface);
  return HandOutCreated(hr, ppSurface, [this](IDirect3DSurface8* s) { return Wraps8::Surface(this, s); });
}

HRESULT D3D8Dev::CreateImageSurface(UINT Width, UINT Height, D3DFORMAT Format, IDirect3DSurface8** ppSurface) {
  CaptureCallGuard lock;
  recordPayload(CreateImageSurfacePayload{Width, Height, U(Format)});
  HRESULT hr = real_->CreateImageSurface(Width, Height, Format, ppSurface);
  return HandOutCreated(hr, ppSurface, [this](IDirect3DSurface8* s) { return Wraps8::Surface(this, s); });
}

HRESULT D3D8Dev::CopyRects(IDirect3DSurface8* pSourceSurface, const RECT* pSourceRectsArray, UINT cRects,
                           IDirect3DSurface8* pDestinationSurface, const POINT* pDestPointsArray) {
  CaptureCallGuard lock;
  uint32_t source = TranslateResource(pSourceSurface, "D3D8Dev::SetSourceSurface: Unable to QueryInterface of pSourceSurface");
  uint32_t destination =
      TranslateResource(pDestinationSurface, "D3D8Dev::SetSourceSurface: Unable to QueryInterface of pDestinationSurface");
  // Both arrays belong to the caller, and the payload receives only their pointers and the shared
  // count. Either pointer may be null in Direct3D 8, whatever cRects says, so code that reads this
  // payload must test them before it counts entries.
  recordPayload(CopyRectsPayload{source, destination, cRects, pSourceRectsArray, pDestPointsArray});
  return real_->CopyRects(pSourceSurface, pSourceRectsArray, cRects, pDestinationSurface, pDestPointsArray);
}

// The game supplies the surface to be filled, so nothing is handed out here: the argument is
// translated to an id as in CopyRects.
HRESULT D3D8Dev::GetFrontBuffer(IDirect3DSurface8* pDestSurface) {
  CaptureCallGuard lock;
  uint32_t destination = TranslateResource(pDestSurface, "D3D8Dev::GetFrontBuffer: Unable to QueryInterface of pDestSurface");
  recordPayload(GetFrontBufferPayload{destination});
  return real_->GetFrontBuffer(pDestSurface);
}

// The two surfaces are translated independently because either may be null with its own meaning in
// Direct3D 8: a null target keeps the current one, a null depth surface leaves the device without
// one.
HRESULT D3D8Dev::SetRenderTarget(IDirect3DSurface8* pRenderTarget, IDirect3DSurface8* pNewZStencil) {
  CaptureCallGuard lock;
  uint32_t target = TranslateResource(pRenderTarget, "D3D8Dev::SetRenderTarget: Unable to QueryInterface of pRenderTarget");
  uint32_t zStencil = TranslateResource(pNewZStencil, "D3D8Dev::SetRenderTarget: Unable to QueryInterface of pNewZStencil");
  recordPayload(SetRenderTargetPayload8{target, zStencil});
  return real_->SetRenderTarget(pRenderTarget, pNewZStencil);
}

HRESULT D3D8Dev::GetRenderTarget(IDirect3DSurface8** ppRenderTarget) {
  CaptureCallGuard lock;
  return HandOutFetched(
      ppRenderTarget, [&] { recordPayload(GetRenderTargetPayload8{}); },
      [this](IDirect3DSurface8** out) { return real_->GetRenderTarget(out); },
      [this](IDirect3DSurface8* s) { return handOutSurface(s); });
}

// A texture that cannot be translated is logged, yet still recorded and forwarded, unlike in
// ProcessVertices, where a failed translation ends the call.
HRESULT D3D8Dev::SetTexture(DWORD Stage, IDirect3DBaseTexture8* pTexture) {
  CaptureCallGuard lock;
  IDirect3DBaseTexture8* texture = pTexture;
  uint32_t id = 0;
  // getBaseTexture works on an IUnknown pointer in place, so it gets this copy; the game's own
  // pointer stays available for the failure path.
  IUnknown* object = texture;
  if (FAILED(getBaseTexture(&object, &id))) {
    LogError("D3D8Dev::SetTexture: Unable to QueryInterface of pTexture");
    LogForeignTextureKind(pTexture);
  } else {
    // Only a successful translation replaces the pointer. After a failure the real device receives
    // exactly what the game passed.
    texture = static_cast<IDirect3DBaseTexture8*>(object);
  }
  recordPayload(SetTexturePayload{Stage, id});
  return real_->SetTexture(Stage, texture);
}

// A destination that is no intercept cannot be recorded; the call fails untouched.
HRESULT D3D8Dev::ProcessVertices(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount,
                                 IDirect3DVertexBuffer8* pDestBuffer, DWORD Flags) {
  CaptureCallGuard lock;
  IUnknown* object = pDestBuffer;
  uint32_t destination = 0;
  if (FAILED(getRes(&object, &destination))) {
    LogError("D3D8Dev::ProcessVertices: Unable to QueryInterface of VertexBuffer");
    // Returning here skips both the record and the real call, so the recording holds no vertex
    // processing that the real device did not also receive.
    return E_FAIL;
  }
  recordPayload(ProcessVerticesPayload{SrcStartIndex, DestIndex, VertexCount, destination, Flags});
  // The translated object goes to the real device, not pDestBuffer, which is still the pointer the
  // game passed.
  return real_->ProcessVertices(SrcStartIndex, DestIndex, VertexCount, static_cast<IDirect3DVertexBuffer8*>(object),
                                Flags);
}

HRESULT D3D8Dev::SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8* pStreamData, UINT Stride) {
  CaptureCallGuard lock;
  SetStreamSourcePayload8 p;
  p.StreamNumber = StreamNumber;
  // Taken from the game's pointer before the translation, so the record can tell a stream that was
  // unbound on purpose from a buffer that could not be translated.
  p.StreamDataIsNull = !pStreamData;
  p.StreamData = TranslateResource(pStreamData, "D3D8Dev::SetStreamSource: Unable to QueryInterface of VertexBuffer");
  p.Stride = Stride;
  record(p);
  return real_->SetStreamSource(StreamNumber, pStreamData, Stride);
}

// A buffer that carries no intercept is handed out as the real one: the game keeps working,
// its calls on that buffer go unrecorded.
HRESULT D3D8Dev::GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8** ppStreamData, UINT* pStride) {
  CaptureCallGuard lock;
  // The real device writes the stride straight to pStride; the record holds only the stream
  // number. The last callable looks up an existing intercept and needs no device, hence no
  // captured this.
  return HandOutFetched(
      ppStreamData, [&] { recordPayload(GetStreamSourcePayload{StreamNumber}); },
      [&](IDirect3DVertexBuffer8** out) { return real_->GetStreamSource(StreamNumber, out, pStride); },
      [](IDirect3DVertexBuffer8* b) { return FindInterceptOrReal(b); });
}

// Without a buffer the base index means nothing; it is 0 in the record and in the real call.
HRESULT D3D8Dev::SetIndices(IDirect3DIndexBuffer8* pIndexData, UINT BaseVertexIndex) {
  CaptureCallGuard lock;
  // Must come before both uses below, so that record and device agree: SetIndices(null, 12) is
  // recorded and forwarded with base 0, while with a buffer the 12 stays.
  if (!pIndexData) BaseVertexIndex = 0;
  uint32_t indices = TranslateResource(pIndexData, "D3D8Dev::SetIndices: Unable to QueryInterface of IndexBuffer");
  recordPayload(SetIndicesPayload8{indices, BaseVertexIndex});
  return real_->SetIndices(pIndexData, BaseVertexIndex);
}

HRESULT D3D8Dev::GetIndices(IDirect3DIndexBuffer8** ppIndexData, UINT* pBaseVertexIndex) {
  CaptureCallGuard lock;
  // The base index comes directly from the real device, so it reflects what SetIndices forwarded,
  // not necessarily what the game passed. The query has no input, which is why its payload is
  // empty.
  return HandOutFetched(
      ppIndexData, [&] { recordPayload(GetIndicesPayload{}); },
      [&](IDirect3DIndexBuffer8** out) { return real_->GetIndices(out, pBaseVertexIndex); },
      [](IDirect3DIndexBuffer8* b) { return FindInterceptOrReal(b); });
}
