// The calls that the replay objects of both devices replay alike: counting, the device queries,
// cursor, Reset and Present, transforms, viewport, material, lights, clipping, render and
// texture-stage states, palettes, scenes, clears and draws, texture and buffer creation and the
// texture and depth-stencil getters. Each API's own device class derives from the template,
// takes every code this layer does not (handleApiCommand) and instantiates the template in its
// own code. A template over a description of the API; includes no Direct3D header. What it
// needs of the description, besides what Direct3DReplay needs:
//
//   using Device = IDirect3DDevice8;  using Surface = IDirect3DSurface8;
//   using BaseTexture, Texture, CubeTexture, VolumeTexture, VertexBuffer, IndexBuffer;
//   using HandedOutSurface = Surface8Replay;  using TextureReplay = Texture8Replay;
//   using CubeTextureReplay, VolumeTextureReplay, VertexBufferReplay, IndexBufferReplay;
//   using Viewport = D3DVIEWPORT8;  using Material, Light, ClipStatus, Matrix = D3DMATRIX;
//   using Rect = D3DRECT;  using CreationParameters = D3DDEVICE_CREATION_PARAMETERS;
//   using TransformState, RenderState, TextureStageState, PrimitiveType (the enumerations);
//   using ResetPayload = ResetPayload8;  // whose bytes are the API's PresentParameters
//   static const AnsweredInterfaces& DeviceAnswers();
//   static HRESULT CreateTexture(Device*, const CreateTexturePayload&, Texture**);  // and
//   CreateVolumeTexture, CreateCubeTexture, CreateVertexBuffer, CreateIndexBuffer likewise:
//   the creating calls with the arguments that only one API has.
#pragma once
#include <cstring>
#include "object_table.h"
#include "records/device_payloads.h"
#include "records/top_level_payloads.h"
#include "replay_adopt.h"
#include "replay_dispatch.h"

// Its count follows the recorded AddRef and Release (and successful QueryInterface calls); at
// 0 it leaves the object table. It never releases the real device itself: the recorded Release
// calls did.
template <class Api>
class DeviceReplay : public ReplayObject {
 public:
  using Device = typename Api::Device;
  void* getRealInterface() override { return real_; }
  int32_t handleCommand(uint16_t code, StreamFile** streams) final {
    using T = DeviceReplay;
    switch (code) {
      case CmdQueryInterface: return ReplayRecord(this, &T::queryInterface, code, streams);
      case CmdAddRef: return ReplayRecord(this, &T::addRef, code, streams);
      case CmdRelease: return ReplayRecord(this, &T::release, code, streams);
      case CmdPresent: return ReplayRecord(this, &T::present, code, streams);
      case CmdBeginScene: return ReplayRecord(this, &T::beginScene, code, streams);
      case CmdEndScene: return ReplayRecord(this, &T::endScene, code, streams);
      case CmdClear: return ReplayRecord(this, &T::clear, code, streams);
      case CmdSetTransform:
      case CmdSetTransformWorldMatrix: return ReplayRecord(this, &T::setTransform, code, streams);
      case CmdSetViewport: return ReplayRecord(this, &T::setViewport, code, streams);
      case CmdSetMaterial: return ReplayRecord(this, &T::setMaterial, code, streams);
      case CmdSetLight: return ReplayRecord(this, &T::setLight, code, streams);
      case CmdLightEnable: return ReplayRecord(this, &T::lightEnable, code, streams);
      case CmdSetRenderState: return ReplayRecord(this, &T::setRenderState, code, streams);
      case CmdSetTexture: return ReplayRecord(this, &T::setTexture, code, streams);
      case CmdSetTextureStageState: return ReplayRecord(this, &T::setTextureStageState, code, streams);
      case CmdDrawPrimitive8:
      case CmdDrawPrimitive16:
      case CmdDrawPrimitive32: return ReplayRecord(this, &T::drawPrimitive, code, streams);
      case CmdDrawPrimitiveUP: return ReplayRecord(this, &T::drawPrimitiveUP, code, streams);
      case CmdTestCooperativeLevel: return ReplayRecord(this, &T::testCooperativeLevel, code, streams);
      case CmdGetAvailableTextureMem: return ReplayRecord(this, &T::getAvailableTextureMem, code, streams);
      case CmdGetDirect3D: return ReplayRecord(this, &T::getDirect3D, code, streams);
      case CmdGetDeviceCaps: return ReplayRecord(this, &T::getDeviceCaps, code, streams);
      case CmdGetCreationParameters: return ReplayRecord(this, &T::getCreationParameters, code, streams);
      case CmdSetCursorProperties: return ReplayRecord(this, &T::setCursorProperties, code, streams);
      case CmdSetCursorPosition: return ReplayRecord(this, &T::setCursorPosition, code, streams);
      case CmdShowCursor: return ReplayRecord(this, &T::showCursor, code, streams);
      case CmdReset: return ReplayRecord(this, &T::reset, code, streams);
      case CmdValidateDevice: return ReplayRecord(this, &T::validateDevice, code, streams);
      case CmdUpdateTexture: return ReplayRecord(this, &T::updateTexture, code, streams);
      case CmdCreateTexture: return ReplayRecord(this, &T::createTexture, code, streams);
      case CmdCreateVolumeTexture: return ReplayRecord(this, &T::createVolumeTexture, code, streams);
      case CmdCreateCubeTexture: return ReplayRecord(this, &T::createCubeTexture, code, streams);
      case CmdCreateVertexBuffer: return ReplayRecord(this, &T::createVertexBuffer, code, streams);
      case CmdCreateIndexBuffer: return ReplayRecord(this, &T::createIndexBuffer, code, streams);
      case CmdGetDepthStencilSurface: return ReplayRecord(this, &T::getDepthStencilSurface, code, streams);
      case CmdGetTexture: return ReplayRecord(this, &T::getTexture, code, streams);
      case CmdGetTransform: return ReplayRecord(this, &T::getTransform, code, streams);
      case CmdMultiplyTransform: return ReplayRecord(this, &T::multiplyTransform, code, streams);
      case CmdGetViewport: return ReplayRecord(this, &T::getViewport, code, streams);
      case CmdGetMaterial: return ReplayRecord(this, &T::getMaterial, code, streams);
      case CmdGetLight: return ReplayRecord(this, &T::getLight, code, streams);
      case CmdGetLightEnable: return ReplayRecord(this, &T::getLightEnable, code, streams);
      case CmdSetClipPlane: return ReplayRecord(this, &T::setClipPlane, code, streams);
      case CmdGetClipPlane: return ReplayRecord(this, &T::getClipPlane, code, streams);
      case CmdSetClipStatus: return ReplayRecord(this, &T::setClipStatus, code, streams);
      case CmdGetClipStatus: return ReplayRecord(this, &T::getClipStatus, code, streams);
      case CmdGetRenderState: return ReplayRecord(this, &T::getRenderState, code, streams);
      case CmdGetTextureStageState: return ReplayRecord(this, &T::getTextureStageState, code, streams);
      case CmdSetPaletteEntries: return ReplayRecord(this, &T::setPaletteEntries, code, streams);
      case CmdGetPaletteEntries: return ReplayRecord(this, &T::getPaletteEntries, code, streams);
      case CmdSetCurrentTexturePalette: return ReplayRecord(this, &T::setCurrentTexturePalette, code, streams);
      case CmdGetCurrentTexturePalette: return ReplayRecord(this, &T::getCurrentTexturePalette, code, streams);
      default: return handleApiCommand(code, streams);
    }
  }
  Device* real() const { return real_; }

 protected:
  using Direct3DOwner = typename Api::Direct3DReplay;
  // window: the player window, device window of Reset.
  DeviceReplay(Device* real, Direct3DOwner* owner, ObjectTable* table, HWND window)
      : ReplayObject(table), real_(real), owner_(owner), window_(window) {}

  // The codes that only this API's device takes; E_FAIL for every other one.
  virtual int32_t handleApiCommand(uint16_t code, StreamFile** streams) = 0;
  // Runs before each recorded Release of the device reaches the real device and this object.
  virtual void releasing() {}

  // Recorded ids to real interfaces; false for an id that names no live object of that kind.
  bool surfaceOf(uint32_t id, typename Api::Surface** out) const {
    return FindRealInterface(*table(), id, &Api::HandedOutSurface::surface, out);
  }
  bool baseTextureOf(uint32_t id, typename Api::BaseTexture** out) const {
    return FindRealInterface(*table(), id, &BaseTextureReplay<Api>::baseTexture, out);
  }
  bool vertexBufferOf(uint32_t id, typename Api::VertexBuffer** out) const {
    return FindRealInterface(*table(), id, &Api::VertexBufferReplay::buffer, out);
  }
  bool indexBufferOf(uint32_t id, typename Api::IndexBuffer** out) const {
    return FindRealInterface(*table(), id, &Api::IndexBufferReplay::buffer, out);
  }
  // The replay objects of what a creating call made; a failed creation, as AdoptCreated says.
  template <class Replay, class Real>
  int32_t adopt(HRESULT hr, Real* real) {
    return AdoptCreated<Replay>(hr, real, this, table());
  }
  template <class Real>
  int32_t handOutSurface(HRESULT hr, Real* surface) {
    return HandOutFetched<typename Api::HandedOutSurface>(hr, surface, this, table());
  }

  Device* real_;
  Direct3DOwner* owner_;  // holds one replay reference for this device for the whole run
  HWND window_;

 private:
  using TransformState = typename Api::TransformState;
  static typename Api::PrimitiveType Primitive(uint32_t type) { return As<typename Api::PrimitiveType>(type); }

  // ---- counting ----

  int32_t queryInterface(const QueryInterfacePayload& p) {
    if (ReplayQueryInterface(real_, p, Api::DeviceAnswers())) AddRef();
    return 0;
  }
  int32_t addRef(const AddRefPayload&) {
    real_->AddRef();
    AddRef();
    return 0;
  }
  // The last one destroys this object; nothing of it is touched afterwards.
  int32_t release(const ReleasePayload&) {
    releasing();
    real_->Release();
    Release();
    return 0;
  }

  // ---- queries: their results are not examined ----

  int32_t testCooperativeLevel(const TestCooperativeLevelPayload&) { return Replayed(real_->TestCooperativeLevel()); }
  int32_t getAvailableTextureMem(const GetAvailableTextureMemPayload&) {
    real_->GetAvailableTextureMem();
    return 0;
  }
  // The real device added a reference to the top object; the recorded game gives it back
  // through a recorded Release on that object.
  int32_t getDirect3D(const GetDirect3DPayload&) {
    typename Api::Direct3D* direct3D = nullptr;
    if (SUCCEEDED(real_->GetDirect3D(&direct3D)) && direct3D) owner_->AddRef();
    return 0;
  }
  int32_t getDeviceCaps(const GetDeviceCapsPayload&) {
    typename Api::Caps caps;
    real_->GetDeviceCaps(&caps);
    return 0;
  }
  int32_t getCreationParameters(const GetCreationParametersPayload&) {
    typename Api::CreationParameters parameters;
    real_->GetCreationParameters(&parameters);
    return 0;
  }
  int32_t validateDevice(const ValidateDevicePayload&) {
    DWORD passes = 0;
    real_->ValidateDevice(&passes);
    return 0;
  }

  // ---- cursor, Reset and Present ----

  int32_t setCursorProperties(const SetCursorPropertiesPayload& p) {
    typename Api::Surface* bitmap = nullptr;
    if (!surfaceOf(p.CursorBitmap, &bitmap)) return E_FAIL;
    real_->SetCursorProperties(p.XHotSpot, p.YHotSpot, bitmap);
    return 0;
  }
  int32_t setCursorPosition(const SetCursorPositionPayload& p) {
    real_->SetCursorPosition(p.X, p.Y, p.Flags);
    return 0;
  }
  int32_t showCursor(const ShowCursorPayload& p) {
    real_->ShowCursor(p.bShow);
    return 0;
  }
  // The recorded window handle means nothing here: the device keeps rendering into the player window.
  int32_t reset(const typename Api::ResetPayload& p) {
    typename Api::PresentParameters parameters;
    std::memcpy(&parameters, p.PresentationParameters, sizeof parameters);
    parameters.hDeviceWindow = window_;
    return Replayed(real_->Reset(&parameters));
  }
  // A presented frame gives the message loop its turn.
  int32_t present(const PresentPayload&) {
    HRESULT hr = real_->Present(nullptr, nullptr, nullptr, nullptr);
    return SUCCEEDED(hr) ? 1 : hr;
  }

  // ---- scenes, clears and draws ----

  int32_t beginScene(const BeginScenePayload&) { return Replayed(real_->BeginScene()); }
  int32_t endScene(const EndScenePayload&) { return Replayed(real_->EndScene()); }
  // No rectangles recorded: a null pointer (the payload holds no block), the whole viewport, as
  // at capture.
  int32_t clear(const ClearPayload& p) {
    return Replayed(real_->Clear(p.Count, Recorded<typename Api::Rect>(p.Rects), p.Flags, p.Color, p.Z, p.Stencil));
  }
  int32_t drawPrimitive(const DrawPrimitivePayload& p) {
    return Replayed(real_->DrawPrimitive(Primitive(p.PrimitiveType), p.StartVertex, p.PrimitiveCount));
  }
  // The block holds the stream format's vertex count (more than Direct3D draws for strips and
  // fans); the real call reads only what it draws.
  int32_t drawPrimitiveUP(const DrawPrimitiveUPPayload& p) {
    return Replayed(
        real_->DrawPrimitiveUP(Primitive(p.PrimitiveType), p.PrimitiveCount, p.Vertices, p.VertexStreamZeroStride));
  }

  // ---- creation, textures and the depth-stencil surface ----

  int32_t updateTexture(const UpdateTexturePayload& p) {
    typename Api::BaseTexture *source = nullptr, *destination = nullptr;
    if (!baseTextureOf(p.SourceTexture, &source) || !baseTextureOf(p.DestinationTexture, &destination))
      return E_FAIL;
    real_->UpdateTexture(source, destination);
    return 0;
  }
  int32_t createTexture(const CreateTexturePayload& p) {
    typename Api::Texture* texture = nullptr;
    HRESULT hr = Api::CreateTexture(real_, p, &texture);
    return adopt<typename Api::TextureReplay>(hr, texture);
  }
  int32_t createVolumeTexture(const CreateVolumeTexturePayload& p) {
    typename Api::VolumeTexture* texture = nullptr;
    HRESULT hr = Api::CreateVolumeTexture(real_, p, &texture);
    return adopt<typename Api::VolumeTextureReplay>(hr, texture);
  }
  int32_t createCubeTexture(const CreateCubeTexturePayload& p) {
    typename Api::CubeTexture* texture = nullptr;
    HRESULT hr = Api::CreateCubeTexture(real_, p, &texture);
    return adopt<typename Api::CubeTextureReplay>(hr, texture);
  }
  int32_t createVertexBuffer(const CreateVertexBufferPayload& p) {
    typename Api::VertexBuffer* buffer = nullptr;
    HRESULT hr = Api::CreateVertexBuffer(real_, p, &buffer);
    return adopt<typename Api::VertexBufferReplay>(hr, buffer);
  }
  int32_t createIndexBuffer(const CreateIndexBufferPayload& p) {
    typename Api::IndexBuffer* buffer = nullptr;
    HRESULT hr = Api::CreateIndexBuffer(real_, p, &buffer);
    return adopt<typename Api::IndexBufferReplay>(hr, buffer);
  }
  // A device without a depth buffer answers with a failure and no surface: that ends nothing.
  int32_t getDepthStencilSurface(const GetDepthStencilSurfacePayload&) {
    typename Api::Surface* surface = nullptr;
    HRESULT hr = real_->GetDepthStencilSurface(&surface);
    return handOutSurface(hr, surface);
  }
  // The capture library hands the game the texture's intercept, whose recorded Release gives
  // this reference back later. A texture without replay object was handed out as the real one,
  // whose release went unrecorded: that reference goes back at once, or the texture would
  // outlive its recording (and, in the default pool, make a later Reset fail).
  int32_t getTexture(const GetTexturePayload& p) {
    typename Api::BaseTexture* texture = nullptr;
    KeepIfLinked(real_->GetTexture(p.Stage, &texture), texture);
    return 0;
  }
  int32_t setTexture(const SetTexturePayload& p) {
    typename Api::BaseTexture* texture = nullptr;
    if (!baseTextureOf(p.Texture, &texture)) return E_FAIL;
    return Replayed(real_->SetTexture(p.Stage, texture));
  }

  // ---- transforms, viewport, material, lights, clipping, states and palettes: structures
  // travel whole in the records and go to the real calls as they were recorded ----

  // Code 113 carries a world matrix's low byte; its payload has already added the 256 back.
  int32_t setTransform(const SetTransformPayload& p) {
    return Replayed(real_->SetTransform(As<TransformState>(p.State), Recorded<typename Api::Matrix>(p.Matrix)));
  }
  int32_t getTransform(const GetTransformPayload& p) {
    typename Api::Matrix matrix;
    return Replayed(real_->GetTransform(As<TransformState>(p.State), &matrix));
  }
  int32_t multiplyTransform(const MultiplyTransformPayload& p) {
    return Replayed(real_->MultiplyTransform(As<TransformState>(p.State), Recorded<typename Api::Matrix>(p.Matrix)));
  }
  int32_t setViewport(const SetViewportPayload& p) {
    return Replayed(real_->SetViewport(Recorded<typename Api::Viewport>(p.Viewport)));
  }
  int32_t getViewport(const GetViewportPayload&) {
    typename Api::Viewport viewport;
    return Replayed(real_->GetViewport(&viewport));
  }
  int32_t setMaterial(const SetMaterialPayload& p) {
    return Replayed(real_->SetMaterial(Recorded<typename Api::Material>(p.Material)));
  }
  int32_t getMaterial(const GetMaterialPayload&) {
    typename Api::Material material;
    return Replayed(real_->GetMaterial(&material));
  }
  int32_t setLight(const SetLightPayload& p) {
    return Replayed(real_->SetLight(p.Index, Recorded<typename Api::Light>(p.Light)));
  }
  int32_t getLight(const GetLightPayload& p) {
    typename Api::Light light;
    return Replayed(real_->GetLight(p.Index, &light));
  }
  int32_t lightEnable(const LightEnablePayload& p) { return Replayed(real_->LightEnable(p.Index, p.Enable)); }
  int32_t getLightEnable(const GetLightEnablePayload& p) {
    BOOL enabled = FALSE;
    return Replayed(real_->GetLightEnable(p.Index, &enabled));
  }
  int32_t setClipPlane(const SetClipPlanePayload& p) {
    return Replayed(real_->SetClipPlane(p.Index, Recorded<float>(p.Plane)));
  }
  int32_t getClipPlane(const GetClipPlanePayload& p) {
    float plane[4];
    return Replayed(real_->GetClipPlane(p.Index, plane));
  }
  int32_t setClipStatus(const SetClipStatusPayload& p) {
    return Replayed(real_->SetClipStatus(Recorded<typename Api::ClipStatus>(p.ClipStatus)));
  }
  int32_t getClipStatus(const GetClipStatusPayload&) {
    typename Api::ClipStatus status;
    return Replayed(real_->GetClipStatus(&status));
  }
  int32_t setRenderState(const SetRenderStatePayload& p) {
    return Replayed(real_->SetRenderState(As<typename Api::RenderState>(p.State), p.Value));
  }
  int32_t getRenderState(const GetRenderStatePayload& p) {
    DWORD value = 0;
    return Replayed(real_->GetRenderState(As<typename Api::RenderState>(p.State), &value));
  }
  int32_t getTextureStageState(const GetTextureStageStatePayload& p) {
    DWORD value = 0;
    real_->GetTextureStageState(p.Stage, As<typename Api::TextureStageState>(p.Type), &value);
    return 0;
  }
  int32_t setTextureStageState(const SetTextureStageStatePayload& p) {
    return Replayed(real_->SetTextureStageState(p.Stage, As<typename Api::TextureStageState>(p.Type), p.Value));
  }
  // Palettes are optional hardware features (a playback machine may lack what the recording
  // machine had): their results are not examined.
  int32_t setPaletteEntries(const SetPaletteEntriesPayload& p) {
    real_->SetPaletteEntries(p.PaletteNumber, Recorded<PALETTEENTRY>(p.Entries));
    return 0;
  }
  int32_t getPaletteEntries(const GetPaletteEntriesPayload& p) {
    PALETTEENTRY entries[256];
    real_->GetPaletteEntries(p.PaletteNumber, entries);
    return 0;
  }
  int32_t setCurrentTexturePalette(const SetCurrentTexturePalettePayload& p) {
    real_->SetCurrentTexturePalette(p.PaletteNumber);
    return 0;
  }
  int32_t getCurrentTexturePalette(const GetCurrentTexturePalettePayload&) {
    UINT number = 0;
    real_->GetCurrentTexturePalette(&number);
    return 0;
  }
};
