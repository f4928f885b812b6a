// The Direct3D 8 device the game holds: records every call, forwards it to the real device and
// replaces the runtime's shader and state-block handles by emulated ones.
#pragma once
#include <d3d8.h>
#include "direct3d8_types.h"
#include <cstdint>
#include "../device_intercept.h"
#include "records/device8_payloads.h"
#include "resource8_wrap.h"
#include "handle_table.h"
#include "records/shader_tokens.h"  // DeclarationLength, ShaderTokenLength

class ID3D8Intercept;
class D3D8Dev;

// Direct3D 8 as the shared device intercept sees it.
struct DeviceApi8 : Direct3D8Types {
  using Owner = ID3D8Intercept;
  using Self = D3D8Dev;
  using ResetPayload = ResetPayload8;
  static const GUID& DeviceIid() { return IID_IDirect3DDevice8; }
  static constexpr const char* LogName = "D3D8Dev";
  using CreateAdditionalSwapChainPayload = CreateAdditionalSwapChainPayload8;
  static constexpr const char* SwapChainUnimplemented = "D3D8Dev::CreateAdditionalSwapChain: Unimplemented";
  using Wraps = Wraps8;
  static const GUID& ResourceIid() { return IID_InterceptResource8; }
  static constexpr InterceptPartsFn ResourceParts = Resource8Parts;
  static constexpr const char* CursorBitmapUnwrapFailed =
      "D3DDev8::SetCursorProperties: Unable to getRes of pCursorBitmap";
  static constexpr const char* UpdateTextureSourceUnwrapFailed =
      "D3DDev8::UpdateTexture: Unable to getBaseTexture of pSourceSurface";
  static constexpr const char* UpdateTextureDestinationUnwrapFailed =
      "D3DDev8::UpdateTexture: Unable to getBaseTexture of pDestSurface";
};

// Counted intercept. The public AddRef/Release (recorded) and the internal ones (unrecorded)
// move the same own count; each reference on the device is one on the real device and one
// internal reference on the owner, so the owner outlives the device.
class D3D8Dev : public DeviceIntercept<DeviceApi8> {
 public:
  // Takes over the reference the real CreateDevice returned.
  D3D8Dev(ID3D8Intercept* owner, IDirect3DDevice8* realDevice);

  // IDirect3DDevice8, in SDK order
  HRESULT STDMETHODCALLTYPE ResourceManagerDiscardBytes(DWORD Bytes) override;
  HRESULT STDMETHODCALLTYPE GetDisplayMode(D3DDISPLAYMODE* pMode) override;
  void STDMETHODCALLTYPE SetCursorPosition(UINT X, UINT Y, DWORD Flags) override;
  HRESULT STDMETHODCALLTYPE GetBackBuffer(UINT BackBuffer, D3DBACKBUFFER_TYPE Type,
                                          IDirect3DSurface8** ppBackBuffer) override;
  HRESULT STDMETHODCALLTYPE GetRasterStatus(D3DRASTER_STATUS* pRasterStatus) override;
  void STDMETHODCALLTYPE SetGammaRamp(DWORD Flags, const D3DGAMMARAMP* pRamp) override;
  void STDMETHODCALLTYPE GetGammaRamp(D3DGAMMARAMP* pRamp) override;
  HRESULT STDMETHODCALLTYPE CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                          D3DPOOL Pool, IDirect3DTexture8** ppTexture) override;
  HRESULT STDMETHODCALLTYPE CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage,
                                                D3DFORMAT Format, D3DPOOL Pool,
                                                IDirect3DVolumeTexture8** ppVolumeTexture) override;
  HRESULT STDMETHODCALLTYPE CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                              D3DPOOL Pool, IDirect3DCubeTexture8** ppCubeTexture) override;
  HRESULT STDMETHODCALLTYPE CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                               IDirect3DVertexBuffer8** ppVertexBuffer) override;
  HRESULT STDMETHODCALLTYPE CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                              IDirect3DIndexBuffer8** ppIndexBuffer) override;
  HRESULT STDMETHODCALLTYPE CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format,
                                               D3DMULTISAMPLE_TYPE MultiSample, BOOL Lockable,
                                               IDirect3DSurface8** ppSurface) override;
  HRESULT STDMETHODCALLTYPE CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format,
                                                      D3DMULTISAMPLE_TYPE MultiSample,
                                                      IDirect3DSurface8** ppSurface) override;
  HRESULT STDMETHODCALLTYPE CreateImageSurface(UINT Width, UINT Height, D3DFORMAT Format,
                                               IDirect3DSurface8** ppSurface) override;
  HRESULT STDMETHODCALLTYPE CopyRects(IDirect3DSurface8* pSourceSurface, const RECT* pSourceRectsArray, UINT cRects,
                                      IDirect3DSurface8* pDestinationSurface, const POINT* pDestPointsArray) override;
  HRESULT STDMETHODCALLTYPE GetFrontBuffer(IDirect3DSurface8* pDestSurface) override;
  HRESULT STDMETHODCALLTYPE SetRenderTarget(IDirect3DSurface8* pRenderTarget, IDirect3DSurface8* pNewZStencil) override;
  HRESULT STDMETHODCALLTYPE GetRenderTarget(IDirect3DSurface8** ppRenderTarget) override;
  HRESULT STDMETHODCALLTYPE EndStateBlock(DWORD* pToken) override;
  HRESULT STDMETHODCALLTYPE ApplyStateBlock(DWORD Token) override;
  HRESULT STDMETHODCALLTYPE CaptureStateBlock(DWORD Token) override;
  HRESULT STDMETHODCALLTYPE DeleteStateBlock(DWORD Token) override;
  HRESULT STDMETHODCALLTYPE CreateStateBlock(D3DSTATEBLOCKTYPE Type, DWORD* pToken) override;
  HRESULT STDMETHODCALLTYPE SetTexture(DWORD Stage, IDirect3DBaseTexture8* pTexture) override;
  HRESULT STDMETHODCALLTYPE GetInfo(DWORD DevInfoID, void* pDevInfoStruct, DWORD DevInfoStructSize) override;
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT MinIndex, UINT NumVertices,
                                                 UINT StartIndex, UINT PrimitiveCount) override;
  HRESULT STDMETHODCALLTYPE ProcessVertices(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount,
                                            IDirect3DVertexBuffer8* pDestBuffer, DWORD Flags) override;
  HRESULT STDMETHODCALLTYPE CreateVertexShader(const DWORD* pDeclaration, const DWORD* pFunction, DWORD* pHandle,
                                               DWORD Usage) override;
  HRESULT STDMETHODCALLTYPE SetVertexShader(DWORD Handle) override;
  HRESULT STDMETHODCALLTYPE GetVertexShader(DWORD* pHandle) override;
  HRESULT STDMETHODCALLTYPE DeleteVertexShader(DWORD Handle) override;
  HRESULT STDMETHODCALLTYPE SetVertexShaderConstant(DWORD Register, const void* pConstantData,
                                                    DWORD ConstantCount) override;
  HRESULT STDMETHODCALLTYPE GetVertexShaderConstant(DWORD Register, void* pConstantData, DWORD ConstantCount) override;
  HRESULT STDMETHODCALLTYPE GetVertexShaderDeclaration(DWORD Handle, void* pData, DWORD* pSizeOfData) override;
  HRESULT STDMETHODCALLTYPE GetVertexShaderFunction(DWORD Handle, void* pData, DWORD* pSizeOfData) override;
  HRESULT STDMETHODCALLTYPE SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8* pStreamData,
                                            UINT Stride) override;
  HRESULT STDMETHODCALLTYPE GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8** ppStreamData,
                                            UINT* pStride) override;
  HRESULT STDMETHODCALLTYPE SetIndices(IDirect3DIndexBuffer8* pIndexData, UINT BaseVertexIndex) override;
  HRESULT STDMETHODCALLTYPE GetIndices(IDirect3DIndexBuffer8** ppIndexData, UINT* pBaseVertexIndex) override;
  HRESULT STDMETHODCALLTYPE CreatePixelShader(const DWORD* pFunction, DWORD* pHandle) override;
  HRESULT STDMETHODCALLTYPE SetPixelShader(DWORD Handle) override;
  HRESULT STDMETHODCALLTYPE GetPixelShader(DWORD* pHandle) override;
  HRESULT STDMETHODCALLTYPE DeletePixelShader(DWORD Handle) override;
  HRESULT STDMETHODCALLTYPE SetPixelShaderConstant(DWORD Register, const void* pConstantData,
                                                   DWORD ConstantCount) override;
  HRESULT STDMETHODCALLTYPE GetPixelShaderConstant(DWORD Register, void* pConstantData, DWORD ConstantCount) override;
  HRESULT STDMETHODCALLTYPE GetPixelShaderFunction(DWORD Handle, void* pData, DWORD* pSizeOfData) override;

 protected:
  ~D3D8Dev() override;  // flushes the streams; InterceptBase then writes the destruction record

 private:
  friend class DeviceIntercept<DeviceApi8>;
  void beforeLastRelease() {}  // nothing is bound with a reference
  // GetVertexShader and GetPixelShader: the emulated handle whose slot holds what the runtime
  // reports (`current`, the handle the game set last, when it still does); FVF codes, 0 and
  // values of no slot unchanged.
  DWORD emulatedShaderHandle(DWORD real, DWORD current) const;
  // EndStateBlock and CreateStateBlock: the emulated token of the runtime's, when it gave one.
  void handOutStateBlock(DWORD realToken, DWORD* pToken);

  HandleTable stateBlocks_;
  HandleTable shaders_;  // vertex and pixel shaders share it: odd handles only
  DWORD currentVertexShader_ = 0;
  DWORD currentPixelShader_ = 0;
};

// The unwrap function of the device's texture arguments (resources: DeviceIntercept::getRes).
// Null: id 0, S_OK. An intercept: *object becomes its real texture, *id its object id, S_OK.
// Anything else: id 0, *object unchanged, E_FAIL. getBaseTexture serves both APIs.
inline HRESULT getBaseTexture(IUnknown** object, uint32_t* id) { return UnwrapBaseTexture(object, id); }

