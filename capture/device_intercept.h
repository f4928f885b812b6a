// What D3D8Dev and D3DDev9 share: the counting over the real device and the owner, IUnknown,
// and every method that both device interfaces record and forward alike (scenes, clears,
// Present with its frame records, transforms, lights, states, palettes, the draws that carry
// no API-specific field). This header includes neither d3d8.h nor d3d9.h; each API describes
// itself in a small struct and instantiates the template in its own translation unit. The
// description takes the API's types by role (Device, Direct3D, Caps, Viewport, ...) from the
// per-API type list (stream/direct3d_types.h) and adds only what differs between the APIs:
//
//   struct DeviceApi8 : Direct3D8Types {
//     using Owner = ID3D8Intercept;      // the IDirect3D intercept that created the device
//     using Self = D3D8Dev;              // the device class (its beforeLastRelease() runs when
//                                        // the last reference goes)
//     using ResetPayload = ResetPayload8;  // whose bytes are the API's PresentParameters
//     static const GUID& DeviceIid() { return IID_IDirect3DDevice8; }
//     static constexpr const char* LogName = "D3D8Dev";  // class name in the error log
//     using CreateAdditionalSwapChainPayload = CreateAdditionalSwapChainPayload8;
//     static constexpr const char* SwapChainUnimplemented = "D3D8Dev::CreateAdditionalSwapChain: ...";
//     using Wraps = Wraps8;              // wraps the surfaces the device hands out
//     // how a resource argument is unwrapped (getRes, TranslateResource)
//     static const GUID& ResourceIid() { return IID_InterceptResource8; }
//     static constexpr InterceptPartsFn ResourceParts = Resource8Parts;
//     // the exact log texts of the shared methods that unwrap arguments
//     static constexpr const char* CursorBitmapUnwrapFailed = "D3DDev8::SetCursorProperties: ...";
//     static constexpr const char* UpdateTextureSourceUnwrapFailed = "D3DDev8::UpdateTexture: ...";
//     static constexpr const char* UpdateTextureDestinationUnwrapFailed = "D3DDev8::UpdateTexture: ...";
//   };
#pragma once
#include <cstdint>
#include "benchmark_marker.h"
#include "counted_intercept.h"
#include "hand_out.h"
#include "records/device_payloads.h"
#include "resource_intercept.h"

// Both APIs' D3DERR_INVALIDCALL.
constexpr HRESULT DeviceInvalidCall = static_cast<HRESULT>(0x8876086Cu);

template <class Api>
class DeviceIntercept : public Api::Device, public CountedIntercept<typename Api::Device> {
  using Device = typename Api::Device;
  using Owner = typename Api::Owner;
  using Counted = CountedIntercept<Device>;

 public:
  Device* realDevice() const { return real_; }

  // The unwrap function of the device's resource arguments. Null: id 0, S_OK. An intercept:
  // *object becomes its real resource, *id its object id, S_OK. Anything else: id 0, *object
  // unchanged, E_FAIL.
  static HRESULT getRes(IUnknown** object, uint32_t* id) {
    return UnwrapIntercept(object, Api::ResourceIid(), Api::ResourceParts, id);
  }

  // IUnknown: only IID_IUnknown and the device's own identifier, never the real device.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObj) override {
    CaptureCallGuard lock;
    return this->answerQueryInterface(riid, ppvObj, static_cast<Device*>(this));
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return this->recordedAddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return this->recordedRelease(); }

  HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override {
    CaptureCallGuard lock;
    recordPayload(TestCooperativeLevelPayload{});
    return real_->TestCooperativeLevel();
  }
  UINT STDMETHODCALLTYPE GetAvailableTextureMem() override {
    CaptureCallGuard lock;
    recordPayload(GetAvailableTextureMemPayload{});
    return real_->GetAvailableTextureMem();
  }
  // Answered by the intercept: the game must only ever hold the IDirect3D intercept. A null
  // out-pointer gets the runtime's answer instead of a write through it, and no record: it
  // hands out nothing.
  HRESULT STDMETHODCALLTYPE GetDirect3D(typename Api::Direct3D** ppD3D) override {
    CaptureCallGuard lock;
    if (!ppD3D) return DeviceInvalidCall;
    recordPayload(GetDirect3DPayload{});
    ownerPart()->internalAddRef();
    *ppD3D = owner_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeviceCaps(typename Api::Caps* pCaps) override {
    CaptureCallGuard lock;
    recordPayload(GetDeviceCapsPayload{});
    return real_->GetDeviceCaps(pCaps);
  }
  HRESULT STDMETHODCALLTYPE GetCreationParameters(typename Api::CreationParameters* pParameters) override {
    CaptureCallGuard lock;
    recordPayload(GetCreationParametersPayload{});
    return real_->GetCreationParameters(pParameters);
  }
  BOOL STDMETHODCALLTYPE ShowCursor(BOOL bShow) override {
    CaptureCallGuard lock;
    recordPayload(ShowCursorPayload{U(bShow)});
    return real_->ShowCursor(bShow);
  }
  HRESULT STDMETHODCALLTYPE Reset(typename Api::PresentParameters* pPresentationParameters) override {
    CaptureCallGuard lock;
    recordPayload(typename Api::ResetPayload{pPresentationParameters});
    return real_->Reset(pPresentationParameters);
  }

  // A released device records nothing: its frames belong to no object of the replay.
  HRESULT STDMETHODCALLTYPE Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                                    const RGNDATA* pDirtyRegion) override {
    CaptureCallGuard lock;
    if (this->silent()) return real_->Present(pSourceRect, pDestRect, hDestWindowOverride, pDirtyRegion);
    RecordPresentBegin();
    recordPayload(PresentPayload{});
    if (BenchmarkMarker::isOn()) clearMarkerSquare();
    HRESULT hr = real_->Present(pSourceRect, pDestRect, hDestWindowOverride, pDirtyRegion);
    RecordPresentEnd();
    return hr;
  }

  HRESULT STDMETHODCALLTYPE BeginScene() override {
    CaptureCallGuard lock;
    recordPayload(BeginScenePayload{});
    return real_->BeginScene();
  }
  HRESULT STDMETHODCALLTYPE EndScene() override {
    CaptureCallGuard lock;
    recordPayload(EndScenePayload{});
    return real_->EndScene();
  }
  // Direct3D clears the whole viewport for rectangles it was not given, so such a call is
  // recorded with none; the replay then clears what the capture cleared.
  HRESULT STDMETHODCALLTYPE Clear(DWORD Count, const typename Api::Rect* pRects, DWORD Flags, DWORD Color, float Z,
                                  DWORD Stencil) override {
    CaptureCallGuard lock;
    recordPayload(ClearPayload{pRects ? Count : 0, pRects, Flags, Color, Z, Stencil});
    return real_->Clear(Count, pRects, Flags, Color, Z, Stencil);
  }

  HRESULT STDMETHODCALLTYPE SetTransform(typename Api::TransformState State,
                                         const typename Api::Matrix* pMatrix) override {
    CaptureCallGuard lock;
    recordPayload(SetTransformPayload{U(State), pMatrix});
    return real_->SetTransform(State, pMatrix);
  }
  HRESULT STDMETHODCALLTYPE GetTransform(typename Api::TransformState State, typename Api::Matrix* pMatrix) override {
    CaptureCallGuard lock;
    recordPayload(GetTransformPayload{U(State)});
    return real_->GetTransform(State, pMatrix);
  }
  HRESULT STDMETHODCALLTYPE MultiplyTransform(typename Api::TransformState State,
                                              const typename Api::Matrix* pMatrix) override {
    CaptureCallGuard lock;
    recordPayload(MultiplyTransformPayload{U(State), pMatrix});
    return real_->MultiplyTransform(State, pMatrix);
  }
  HRESULT STDMETHODCALLTYPE SetViewport(const typename Api::Viewport* pViewport) override {
    CaptureCallGuard lock;
    recordPayload(SetViewportPayload{pViewport});
    return real_->SetViewport(pViewport);
  }
  HRESULT STDMETHODCALLTYPE GetViewport(typename Api::Viewport* pViewport) override {
    CaptureCallGuard lock;
    recordPayload(GetViewportPayload{});
    return real_->GetViewport(pViewport);
  }
  HRESULT STDMETHODCALLTYPE SetMaterial(const typename Api::Material* pMaterial) override {
    CaptureCallGuard lock;
    recordPayload(SetMaterialPayload{pMaterial});
    return real_->SetMaterial(pMaterial);
  }
  HRESULT STDMETHODCALLTYPE GetMaterial(typename Api::Material* pMaterial) override {
    CaptureCallGuard lock;
    recordPayload(GetMaterialPayload{});
    return real_->GetMaterial(pMaterial);
  }
  HRESULT STDMETHODCALLTYPE SetLight(DWORD Index, const typename Api::Light* pLight) override {
    CaptureCallGuard lock;
    recordPayload(SetLightPayload{Index, pLight});
    return real_->SetLight(Index, pLight);
  }
  HRESULT STDMETHODCALLTYPE GetLight(DWORD Index, typename Api::Light* pLight) override {
    CaptureCallGuard lock;
    recordPayload(GetLightPayload{Index});
    return real_->GetLight(Index, pLight);
  }
  HRESULT STDMETHODCALLTYPE LightEnable(DWORD Index, BOOL Enable) override {
    CaptureCallGuard lock;
    recordPayload(LightEnablePayload{Index, U(Enable)});
    return real_->LightEnable(Index, Enable);
  }
  HRESULT STDMETHODCALLTYPE GetLightEnable(DWORD Index, BOOL* pEnable) override {
    CaptureCallGuard lock;
    recordPayload(GetLightEnablePayload{Index});
    return real_->GetLightEnable(Index, pEnable);
  }
  HRESULT STDMETHODCALLTYPE SetClipPlane(DWORD Index, const float* pPlane) override {
    CaptureCallGuard lock;
    recordPayload(SetClipPlanePayload{Index, pPlane});
    return real_->SetClipPlane(Index, pPlane);
  }
  HRESULT STDMETHODCALLTYPE GetClipPlane(DWORD Index, float* pPlane) override {
    CaptureCallGuard lock;
    recordPayload(GetClipPlanePayload{Index});
    return real_->GetClipPlane(Index, pPlane);
  }
  HRESULT STDMETHODCALLTYPE SetRenderState(typename Api::RenderState State, DWORD Value) override {
    CaptureCallGuard lock;
    recordPayload(SetRenderStatePayload{U(State), Value});
    return real_->SetRenderState(State, Value);
  }
  HRESULT STDMETHODCALLTYPE GetRenderState(typename Api::RenderState State, DWORD* pValue) override {
    CaptureCallGuard lock;
    recordPayload(GetRenderStatePayload{U(State)});
    return real_->GetRenderState(State, pValue);
  }
  HRESULT STDMETHODCALLTYPE SetClipStatus(const typename Api::ClipStatus* pClipStatus) override {
    CaptureCallGuard lock;
    recordPayload(SetClipStatusPayload{pClipStatus});
    return real_->SetClipStatus(pClipStatus);
  }
  HRESULT STDMETHODCALLTYPE GetClipStatus(typename Api::ClipStatus* pClipStatus) override {
    CaptureCallGuard lock;
    recordPayload(GetClipStatusPayload{});
    return real_->GetClipStatus(pClipStatus);
  }
  HRESULT STDMETHODCALLTYPE GetDepthStencilSurface(typename Api::Surface** ppZStencilSurface) override {
    CaptureCallGuard lock;
    return HandOutFetched(ppZStencilSurface, [this] { recordPayload(GetDepthStencilSurfacePayload{}); },
                          [this](typename Api::Surface** out) { return real_->GetDepthStencilSurface(out); },
                          [this](typename Api::Surface* s) { return handOutSurface(s); });
  }

  HRESULT STDMETHODCALLTYPE SetCursorProperties(UINT XHotSpot, UINT YHotSpot,
                                                typename Api::Surface* pCursorBitmap) override {
    CaptureCallGuard lock;
    uint32_t bitmap = TranslateResource(pCursorBitmap, Api::CursorBitmapUnwrapFailed);
    recordPayload(SetCursorPropertiesPayload{XHotSpot, YHotSpot, bitmap});
    return real_->SetCursorProperties(XHotSpot, YHotSpot, pCursorBitmap);
  }
  HRESULT STDMETHODCALLTYPE UpdateTexture(typename Api::BaseTexture* pSourceTexture,
                                          typename Api::BaseTexture* pDestinationTexture) override {
    CaptureCallGuard lock;
    uint32_t source = UnwrapBaseTextureOrLog(pSourceTexture, Api::UpdateTextureSourceUnwrapFailed);
    uint32_t destination = UnwrapBaseTextureOrLog(pDestinationTexture, Api::UpdateTextureDestinationUnwrapFailed);
    recordPayload(UpdateTexturePayload{source, destination});
    return real_->UpdateTexture(pSourceTexture, pDestinationTexture);
  }
  HRESULT STDMETHODCALLTYPE BeginStateBlock() override {
    CaptureCallGuard lock;
    recordPayload(BeginStateBlockPayload{});
    return real_->BeginStateBlock();
  }

  // A null out-pointer hands out nothing, and is not recorded (HandOutFetched).
  HRESULT STDMETHODCALLTYPE GetTexture(DWORD Stage, typename Api::BaseTexture** ppTexture) override {
    CaptureCallGuard lock;
    if (!ppTexture) return real_->GetTexture(Stage, ppTexture);
    recordPayload(GetTexturePayload{Stage});
    return HandOutBoundTexture(real_->GetTexture(Stage, ppTexture), ppTexture);
  }

  // The game receives the real swap chain: calls on it are not recorded.
  HRESULT STDMETHODCALLTYPE CreateAdditionalSwapChain(typename Api::PresentParameters* pPresentationParameters,
                                                      typename Api::SwapChain** pSwapChain) override {
    CaptureCallGuard lock;
    recordPayload(typename Api::CreateAdditionalSwapChainPayload{pPresentationParameters});
    logUnimplemented(Api::SwapChainUnimplemented);
    return real_->CreateAdditionalSwapChain(pPresentationParameters, pSwapChain);
  }

  HRESULT STDMETHODCALLTYPE GetTextureStageState(DWORD Stage, typename Api::TextureStageState Type,
                                                 DWORD* pValue) override {
    CaptureCallGuard lock;
    recordPayload(GetTextureStageStatePayload{Stage, U(Type)});
    return real_->GetTextureStageState(Stage, Type, pValue);
  }
  HRESULT STDMETHODCALLTYPE SetTextureStageState(DWORD Stage, typename Api::TextureStageState Type,
                                                 DWORD Value) override {
    CaptureCallGuard lock;
    recordPayload(SetTextureStageStatePayload{Stage, U(Type), Value});
    return real_->SetTextureStageState(Stage, Type, Value);
  }
  HRESULT STDMETHODCALLTYPE ValidateDevice(DWORD* pNumPasses) override {
    CaptureCallGuard lock;
    recordPayload(ValidateDevicePayload{});
    return real_->ValidateDevice(pNumPasses);
  }
  HRESULT STDMETHODCALLTYPE SetPaletteEntries(UINT PaletteNumber, const PALETTEENTRY* pEntries) override {
    CaptureCallGuard lock;
    recordPayload(SetPaletteEntriesPayload{PaletteNumber, pEntries});
    return real_->SetPaletteEntries(PaletteNumber, pEntries);
  }
  HRESULT STDMETHODCALLTYPE GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries) override {
    CaptureCallGuard lock;
    recordPayload(GetPaletteEntriesPayload{PaletteNumber});
    return real_->GetPaletteEntries(PaletteNumber, pEntries);
  }
  HRESULT STDMETHODCALLTYPE SetCurrentTexturePalette(UINT PaletteNumber) override {
    CaptureCallGuard lock;
    recordPayload(SetCurrentTexturePalettePayload{PaletteNumber});
    return real_->SetCurrentTexturePalette(PaletteNumber);
  }
  HRESULT STDMETHODCALLTYPE GetCurrentTexturePalette(UINT* PaletteNumber) override {
    CaptureCallGuard lock;
    recordPayload(GetCurrentTexturePalettePayload{});
    return real_->GetCurrentTexturePalette(PaletteNumber);
  }

  HRESULT STDMETHODCALLTYPE DrawPrimitive(typename Api::PrimitiveType PrimitiveType, UINT StartVertex,
                                          UINT PrimitiveCount) override {
    CaptureCallGuard lock;
    recordPayload(DrawPrimitivePayload{U(PrimitiveType), StartVertex, PrimitiveCount});
    return real_->DrawPrimitive(PrimitiveType, StartVertex, PrimitiveCount);
  }
  HRESULT STDMETHODCALLTYPE DrawPrimitiveUP(typename Api::PrimitiveType PrimitiveType, UINT PrimitiveCount,
                                            const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) override {
    CaptureCallGuard lock;
    recordPayload(
        DrawPrimitiveUPPayload{U(PrimitiveType), PrimitiveCount, VertexStreamZeroStride, pVertexStreamZeroData});
    return real_->DrawPrimitiveUP(PrimitiveType, PrimitiveCount, pVertexStreamZeroData, VertexStreamZeroStride);
  }
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitiveUP(typename Api::PrimitiveType PrimitiveType, UINT MinVertexIndex,
                                                   UINT NumVertices, UINT PrimitiveCount, const void* pIndexData,
                                                   typename Api::Format IndexDataFormat,
                                                   const void* pVertexStreamZeroData,
                                                   UINT VertexStreamZeroStride) override {
    CaptureCallGuard lock;
    recordPayload(DrawIndexedPrimitiveUPPayload{});
    logMethodUnimplemented("DrawIndexedPrimitiveUP");
    return real_->DrawIndexedPrimitiveUP(PrimitiveType, MinVertexIndex, NumVertices, PrimitiveCount, pIndexData,
                                         IndexDataFormat, pVertexStreamZeroData, VertexStreamZeroStride);
  }
  HRESULT STDMETHODCALLTYPE DrawRectPatch(UINT Handle, const float* pNumSegs,
                                          const typename Api::RectPatchInfo* pRectPatchInfo) override {
    CaptureCallGuard lock;
    recordPayload(DrawRectPatchPayload{});
    logMethodUnimplemented("DrawRectPatch");
    return real_->DrawRectPatch(Handle, pNumSegs, pRectPatchInfo);
  }
  HRESULT STDMETHODCALLTYPE DrawTriPatch(UINT Handle, const float* pNumSegs,
                                         const typename Api::TriPatchInfo* pTriPatchInfo) override {
    CaptureCallGuard lock;
    recordPayload(DrawTriPatchPayload{});
    logMethodUnimplemented("DeleteTriPatch");  // the message has always named it so
    return real_->DrawTriPatch(Handle, pNumSegs, pTriPatchInfo);
  }
  HRESULT STDMETHODCALLTYPE DeletePatch(UINT Handle) override {
    CaptureCallGuard lock;
    recordPayload(DeletePatchPayload{});
    logMethodUnimplemented("DeletePatch");
    return real_->DeletePatch(Handle);
  }

 protected:
  // Takes over the reference the real CreateDevice returned, and one internal reference on the
  // owner for the device's own.
  DeviceIntercept(Owner* owner, Device* real)
      : Counted(Api::DeviceIid(), real), owner_(owner) {
    ownerPart()->hold();  // GetDirect3D may hand it out as long as we live
    CaptureCallGuard lock;
    ownerPart()->internalAddRef();
    RecordDeviceTimers();
  }
  ~DeviceIntercept() override { ownerPart()->unhold(); }

  InterceptBase* ownerPart() const { return static_cast<InterceptBase*>(owner_); }
  typename Api::Self* self() { return static_cast<typename Api::Self*>(this); }

  // The game's last release need not end the real device: its resources hold it, and the game
  // may still reach it through them (GetDevice) or through its old pointer. The intercept then
  // lives on, recording nothing, until a release through it is the real device's last.
  bool realStillUsable(ULONG lastRealCount) const override { return lastRealCount != 0; }
  // The destruction record follows the flushed data.
  void beforeRetire() override { FlushCaptureStreams(); }

  // One on the real device, one internal on the owner, own count + 1.
  ULONG addReference() override {
    ownerPart()->internalAddRef();
    return Counted::addReference();
  }
  // The reverse; the last one retires the device before the owner drops.
  ULONG dropReference() override {
    if (this->ownCount_ == 0) return 0;  // released once too often: nothing to give back
    if (this->ownCount_ == 1) self()->beforeLastRelease();
    InterceptBase* owner = ownerPart();
    ULONG count = Counted::dropReference();  // may destroy this device
    owner->internalRelease();  // afterwards, so the owner never retires before its device
    return count;
  }

  template <class P>
  void recordPayload(P payload) { this->record(payload); }
  // Payload fields are u32; enumerations and BOOLs go in as their bits.
  template <class T>
  static constexpr uint32_t U(T value) { return static_cast<uint32_t>(value); }
  // Translates a resource argument in place and gives the id to record (0 for null and for a
  // pointer that is no intercept, which then reaches the real call unchanged).
  template <class T>
  static uint32_t TranslateResource(T*& argument, const char* failureMessage) {
    return UnwrapOrLog(argument, Api::ResourceIid(), Api::ResourceParts, failureMessage);
  }
  // A surface the runtime hands out, as the game gets it: its intercept, made at its first
  // hand-out.
  typename Api::Surface* handOutSurface(typename Api::Surface* real) {
    return Api::Wraps::FindOrWrapSurface(self(), real);
  }
  void logUnimplemented(const char* message) const {
    if (this->recording()) LogError("%s", message);
  }
  // "<class>::<method>: Unimplemented", while recording.
  void logMethodUnimplemented(const char* method) const {
    if (this->recording()) LogError("%s::%s: Unimplemented", Api::LogName, method);
  }

  using Counted::real_;
  Owner* owner_;

 private:
  // Shows the user that a benchmark section is open; not part of the recording.
  void clearMarkerSquare() {
    const typename Api::Rect square = {0, 0, BenchmarkMarker::SquareSize, BenchmarkMarker::SquareSize};
    real_->Clear(1, &square, ClearTargetFlag, BenchmarkMarker::SquareColor, 0.0f, 0);
  }
};
