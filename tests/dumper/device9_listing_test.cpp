// The Direct3D 9 device decoder: every decoded code with its exact line, the names of created
// surfaces, textures, buffers, shaders, declarations and state blocks, the codes that end the
// dump, and records cut short or with counts that no stream can hold.
#include <windows.h>
#include <d3d9.h>
#include <gtest/gtest.h>
#include "listing_case.h"
#include "records/device9_payloads.h"
#include "records/device_payloads.h"
#include "records/global_payloads.h"
#include "records/null_structures.h"
#include "records/top_level_payloads.h"

namespace {

// One zero block stands in for each structure or array that a payload copies. It must be at least
// as long as the longest copy: a D3DGAMMARAMP is 3 x 256 16-bit values, 1536 bytes, which fits in
// 2048. A test that copies more needs a larger block.
const uint8_t kBlock[2048] = {};  // the contents of copied structures do not show
// Left, top, right, bottom, in the layout of a Win32 RECT. The expected lines show only that a
// rectangle is present (pSourceRect, &rect), so these numbers can change without touching any
// expected text.
const int32_t kRect[4] = {0, 0, 64, 32};
// The line that closes a dump which stops early. It follows the output directly, with no newline
// put in front: after a cut record it continues the prefix, as in " 88: lpD3DDev9_1->Error during
// stream playback", and after a complete line it stands alone.
const char kError[] = "Error during stream playback\n";

// The device is object 1: its creation record comes first.
Listing DeviceListing() {
  Listing l;
  // Each add() pairs one record with exactly the text it should print, so the stream and the
  // expected listing grow together. Every case built on this listing therefore starts with the
  // device's creation line.
  l.add(Create(IID_IDirect3DDevice9), CreatedLine(1, IID_IDirect3DDevice9));
  return l;
}

// Expected line of a call on object 1. The code is padded to three columns, so 48 gives " 48:
// lpD3DDev9_1->" and 160 gives "160: lpD3DDev9_1->". The id is fixed here, which is why
// DeviceSession, whose device is object 3, spells its lines out.
std::string Dev(uint16_t code, const char* line) { return Format("%3i: lpD3DDev9_1->%s\n", code, line); }

// Braced upper-case form of a GUID, built here from the constant so that no literal has to be kept
// in step with it. The first two bytes of Data4 make the fourth group and the other six make the
// last one.
std::string GuidText(const GUID& g) {
  // Data1 is cast so that its type matches %08lX whatever the GUID header declares it as. The
  // zero-padded widths keep leading zeros, so the text has the same length for every GUID.
  return Format("{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned long>(g.Data1), g.Data2,
                g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                g.Data4[7]);
}

// Ids: the device is 1; each creation record below takes the next id, so the lines of creating
// calls name 2, 3, ... in turn, and a creating call without a creation record (a failed call)
// leaves its id to the next object.
ListingCase EveryDecodedCode() {
  // Creating calls name the next free id, and only a creation record uses it up. CreateCubeTexture
  // names lpTex9_4 and has no creation record, so CreateVertexBuffer names 4 again and its
  // creation line takes it. In the same way three surface calls in a row name lpSurf9_6 before
  // object 6 appears. Adding or removing a creation record shifts every later predicted id.
  Listing l = DeviceListing();
  // Several calls have forms of different width, and the values choose the code: DrawPrimitive
  // with start 0 gives 160, 300 gives 161 and 70000 gives 162; SetStreamSource offsets 0, 256 and
  // 65536 give 208, 209 and 210. Flags print from the low bit up: FVF 0x142 is 0x002, 0x040 and
  // 0x100, so XYZ, DIFFUSE, TEX1. Values without a name print as "Unknown" for render and sampler
  // states, but as nothing for pools, texture stage states and primitive types. An object's prefix
  // comes from the call, not from the object: id 5 is an index buffer, yet prints as lpSurf9_5 in
  // GetRenderTargetData.
  l.add(Rec(1, TestCooperativeLevelPayload{}), Dev(48, "TestCooperativeLevel()"))
      .add(Rec(1, GetAvailableTextureMemPayload{}), Dev(49, "GetAvailableTextureMem()"))
      .add(Rec(1, EvictManagedResourcesPayload{}), Dev(51, "EvictManagedResources( )"))
      .add(Rec(1, GetDirect3DPayload{}), Dev(52, "GetDirect3D()"))
      .add(Rec(1, GetDeviceCapsPayload{}), Dev(53, "GetDeviceCaps()"))
      .add(Rec(1, GetDisplayModePayload9{0}), Dev(54, "GetDisplayMode(0,&Mode)"))
      .add(Rec(1, GetDisplayModePayload9{1}), Dev(54, "GetDisplayMode(1,&Mode)"))
      .add(Rec(1, GetCreationParametersPayload{}), Dev(55, "GetCreationParameters(&Parameters)"))
      .add(Rec(1, SetCursorPropertiesPayload{1, 2, 7}), Dev(56, "SetCursorProperties( 1, 2, lpSurf9_7 )"))
      .add(Rec(1, SetCursorPositionPayload{100, 200, 1}), Dev(57, "SetCursorPosition( 100, 200, 0x1 )"))
      .add(Rec(1, ShowCursorPayload{1}), Dev(58, "ShowCursor( 1 )"))
      .add(Rec(1, CreateAdditionalSwapChainPayload9{kBlock}),
           Dev(59, "CreateAdditionalSwapChain( &PresentationParameters, &pSwapChain )"))
      .add(Rec(1, GetSwapChainPayload{}), Dev(60, "GetSwapChain( &pSwapChain )"))
      .add(Rec(1, GetNumberOfSwapChainsPayload{}), Dev(61, "GetNumberOfSwapChains()"))
      .add(Rec(1, ResetPayload9{kBlock}), Dev(62, "Reset( &PresentationParameters )"))
      .add(Rec(1, PresentPayload{}), Dev(63, "Present( 0, 0, 0, 0 )"))
      .add(Rec(1, GetRasterStatusPayload9{0}), Dev(64, "GetRasterStatus( 0, &Status )"))
      .add(Rec(1, SetDialogBoxModePayload{1}), Dev(65, "SetDialogBoxMode( 1 )"))
      .add(Rec(1, SetGammaRampPayload9{1, 0x1, kBlock}), Dev(66, "SetGammaRamp( 1, 0x1, &Ramp )"))
      .add(Rec(1, GetGammaRampPayload9{1}), Dev(67, "GetGammaRamp( 1, &Ramp )"))
      .add(Rec(1, BeginScenePayload{}), Dev(68, "BeginScene( )"))
      .add(Rec(1, EndScenePayload{}), Dev(69, "EndScene( )"))
      .add(Rec(1, StretchRectPayload{3, kRect, 4, NullStructureRecord, 2}),
           Dev(73, "StretchRect( lpSurf9_3, pSourceRect, lpSurf9_4, pDestRect, (D3DTEXTUREFILTERTYPE) 2 )"))
      .add(Rec(1, ColorFillPayload{}), Dev(74, "ColorFill()"))
      .add(Rec(1, UpdateSurfacePayload{3, kRect, 4, NullStructureRecord}),
           Dev(75, "UpdateSurface( lpSurf9_3, pSourceRect, lpSurf9_4, pDestPoint )"))
      .add(Rec(1, UpdateTexturePayload{5, 6}), Dev(76, "UpdateTexture( lpTex9_5, lpTex9_6 )"))
      .add(Rec(1, CreateTexturePayload{256, 256, 1, 0, 21, 1}),
           Dev(80, "CreateTexture( 256, 256, 1, 0, D3D_A8R8G8B8, D3DPOOL_MANAGED, &lpTex9_2 )"))
      .add(Create(IID_IDirect3DTexture9), CreatedLine(2, IID_IDirect3DTexture9))
      .add(Rec(1, CreateVolumeTexturePayload{32, 16, 8, 3, 0x400, MAKEFOURCC('D', 'X', 'T', '1'), 3}),
           Dev(81, "CreateVolumeTexture( 32, 16, 8, 3, D3DUSAGE_AUTOGENMIPMAP, D3D_DXT1, D3DPOOL_SCRATCH, &lpTex9_3 )"))
      .add(Create(IID_IDirect3DVolumeTexture9), CreatedLine(3, IID_IDirect3DVolumeTexture9))
      .add(Rec(1, CreateCubeTexturePayload{64, 1, 1, 22, 2}),
           Dev(82, "CreateCubeTexture( 64, 1, D3DUSAGE_RENDERTARGET, D3D_X8R8G8B8, D3DPOOL_SYSTEMMEM, &lpTex9_4 )"))
      .add(Rec(1, CreateVertexBufferPayload{1024, 0x208, 0x142, 0}),
           Dev(83, "CreateVertexBuffer( 1024, D3DUSAGE_WRITEONLY|D3DUSAGE_DYNAMIC, "
                   "D3DFVF_XYZ|D3DFVF_DIFFUSE|D3DFVF_TEX1, D3DPOOL_DEFAULT, &lpVertBuf9_4 )"))
      .add(Create(IID_IDirect3DVertexBuffer9), CreatedLine(4, IID_IDirect3DVertexBuffer9))
      .add(Rec(1, CreateIndexBufferPayload{600, 8, 102, 4}),
           Dev(84, "CreateIndexBuffer( 600, D3DUSAGE_WRITEONLY, D3D_INDEX32, , &lpIndexBuf9_5 )"))
      .add(Create(IID_IDirect3DIndexBuffer9), CreatedLine(5, IID_IDirect3DIndexBuffer9))
      .add(Rec(1, CreateRenderTargetPayload9{128, 64, 21, 2, 1, 1}),
           Dev(85, "CreateRenderTarget( 128, 64, D3D_A8R8G8B8, 2, 1, 1, &lpSurf9_6 )"))
      .add(Rec(1, CreateDepthStencilSurfacePayload9{128, 64, 75, 0, 0, 1}),
           Dev(86, "CreateDepthStencilSurface( 128, 64, D3D_D24S8, 0, 0, 1, &lpSurf9_6 )"))
      .add(Rec(1, CreateOffscreenPlainSurfacePayload{64, 64, 21, 2}),
           Dev(88, "CreateOffscreenPlainSurface( 64, 64, D3D_A8R8G8B8, D3DPOOL_SYSTEMMEM, &lpSurf9_6, NULL )"))
      .add(Create(IID_IDirect3DSurface9), CreatedLine(6, IID_IDirect3DSurface9))
      .add(Rec(1, GetBackBufferPayload9{0, 1, 0}), Dev(96, "GetBackBuffer( 0, 1, 0, &lpSurf9_?? )"))
      .add(Rec(1, GetFrontBufferDataPayload{0, 6}), Dev(98, "GetFrontBufferData( 0, lpSurf9_6 )"))
      .add(Rec(1, SetRenderTargetPayload9{0, 6}), Dev(99, "SetRenderTarget( 0, lpSurf9_6 )"))
      .add(Rec(1, SetRenderTargetPayload9{1, 0}), Dev(99, "SetRenderTarget( 1, lpSurf9_0 )"))
      .add(Rec(1, GetRenderTargetPayload9{0}), Dev(100, "GetRenderTarget( 0, &lpSurf9_?? )"))
      .add(Rec(1, SetDepthStencilSurfacePayload{6}), Dev(101, "SetDepthStencilSurface( lpSurf9_6 )"))
      .add(Rec(1, GetRenderTargetDataPayload{6, 5}), Dev(102, "GetRenderTargetData( lpSurf9_6, lpSurf9_5 )"))
      .add(Rec(1, GetDepthStencilSurfacePayload{}), Dev(103, "GetDepthStencilSurface( &lpSurf9_?? )"))
      .add(Rec(1, ClearPayload{0, nullptr, 0}), Dev(104, "Clear( 0, 0, , 0x00000000, 0.000000, 0x0 )"))
      .add(Rec(1, ClearPayload{1, kBlock, 3, 255, 1.0f}),
           Dev(104, "Clear( 1, pRects, D3DCLEAR_TARGET|D3DCLEAR_ZBUFFER, 0x000000FF, 1.000000, 0x0 )"))
      .add(Rec(1, ClearPayload{0, nullptr, 4, 0, 0.0f, 7}), Dev(104, "Clear( 0, 0, D3DCLEAR_STENCIL, 0x00000000, 0.000000, 0x7 )"))
      .add(Rec(1, ClearPayload{2, kBlock, 7, 0x80FF00FF, 0.5f, 1}),
           Dev(104, "Clear( 2, pRects, D3DCLEAR_TARGET|D3DCLEAR_ZBUFFER|D3DCLEAR_STENCIL, 0x80FF00FF, 0.500000, 0x1 )"))
      .add(Rec(1, SetTransformPayload{2, kBlock}), Dev(112, "SetTransform( 2, &Matrix )"))
      .add(Rec(1, SetTransformPayload{259, kBlock}), Dev(113, "SetTransform( 259, &Matrix )"))
      .add(Rec(1, GetTransformPayload{3}), Dev(114, "GetTransform( 3, &Matrix )"))
      .add(Rec(1, MultiplyTransformPayload{256, kBlock}), Dev(115, "MultiplyTransform( 256, &Matrix )"))
      .add(Rec(1, SetViewportPayload{kBlock}), Dev(116, "SetViewport( &Viewport )"))
      .add(Rec(1, GetViewportPayload{}), Dev(117, "GetViewport( &Viewport )"))
      .add(Rec(1, SetMaterialPayload{kBlock}), Dev(118, "SetMaterial( &Material )"))
      .add(Rec(1, GetMaterialPayload{}), Dev(119, "GetMaterial( &Material )"))
      .add(Rec(1, SetLightPayload{3, kBlock}), Dev(120, "SetLight( 3, &Light )"))
      .add(Rec(1, GetLightPayload{3}), Dev(121, "GetLight( 3, &Light )"))
      .add(Rec(1, LightEnablePayload{3, 1}), Dev(122, "LightEnable( 3, 1 )"))
      .add(Rec(1, GetLightEnablePayload{3}), Dev(123, "GetLightEnable( 3, &Enable )"))
      .add(Rec(1, SetClipPlanePayload{0, kBlock}), Dev(124, "SetClipPlane( 0, &Plane )"))
      .add(Rec(1, GetClipPlanePayload{0}), Dev(125, "GetClipPlane( 0, &Plane )"))
      .add(Rec(1, SetClipStatusPayload{kBlock}), Dev(126, "SetClipStatus( &ClipStatus )"))
      .add(Rec(1, GetClipStatusPayload{}), Dev(127, "GetClipStatus( &ClipStatus )"))
      .add(Rec(1, SetScissorRectPayload{kRect}), Dev(128, "SetScissorRect( &rect )"))
      .add(Rec(1, GetScissorRectPayload{}), Dev(129, "GetScissorRect( &rect )"))
      .add(Rec(1, SetSoftwareVertexProcessingPayload{2}), Dev(130, "SetSoftwareVertexProcessing( TRUE )"))
      .add(Rec(1, SetSoftwareVertexProcessingPayload{0}), Dev(130, "SetSoftwareVertexProcessing( FALSE )"))
      .add(Rec(1, GetSoftwareVertexProcessingPayload{}), Dev(131, "GetSoftwareVertexProcessing( )"))
      .add(Rec(1, SetNPatchModePayload{2.5f}), Dev(132, "SetNPatchMode( 2.500000 )"))
      .add(Rec(1, GetNPatchModePayload{}), Dev(133, "GetNPatchMode( )"))
      .add(Rec(1, BeginStateBlockPayload{}), Dev(136, "BeginStateBlock()"))
      .add(Rec(1, EndStateBlockPayload{}), Dev(137, "EndStateBlock( &lpSB_7 )"))
      .add(Create(IID_IDirect3DStateBlock9), CreatedLine(7, IID_IDirect3DStateBlock9))
      .add(Rec(1, CreateStateBlockPayload{1}), Dev(141, "CreateStateBlock( 1, &lpSB_8 )"))
      .add(Create(IID_IDirect3DStateBlock9), CreatedLine(8, IID_IDirect3DStateBlock9))
      .add(Rec(1, ValidateDevicePayload{}), Dev(142, "ValidateDevice()"))
      .add(Rec(1, SetRenderStatePayload{7, 1}), Dev(144, "SetRenderState( D3DRS_ZENABLE, 0x1 )"))
      .add(Rec(1, SetRenderStatePayload{10, 0xABCD}), Dev(144, "SetRenderState( Unknown, 0xABCD )"))
      .add(Rec(1, SetRenderStatePayload{209, 5}), Dev(144, "SetRenderState( D3DRS_BLENDOPALPHA, 0x5 )"))
      .add(Rec(1, GetRenderStatePayload{209}), Dev(145, "GetRenderState( D3DRS_BLENDOPALPHA, &Value )"))
      .add(Rec(1, GetRenderStatePayload{10}), Dev(145, "GetRenderState( Unknown, &Value )"))
      .add(Rec(1, GetTexturePayload{1}), Dev(146, "GetTexture( 1, &pTexture )"))
      .add(Rec(1, SetTexturePayload{0, 2}), Dev(147, "SetTexture( 0, lpTex9_2 )"))
      .add(Rec(1, SetTextureStageStatePayload{1, 1, 4}), Dev(149, "SetTextureStageState( 1, D3DTSS_COLOROP, 0x4 )"))
      .add(Rec(1, SetTextureStageStatePayload{0, 13, 4}), Dev(149, "SetTextureStageState( 0, , 0x4 )"))
      .add(Rec(1, GetTextureStageStatePayload{1, 1}), Dev(148, "GetTextureStageState( 1, D3DTSS_COLOROP, &Value )"))
      .add(Rec(1, SetPaletteEntriesPayload{2, kBlock}), Dev(152, "SetPaletteEntries( 2, &Entries )"))
      .add(Rec(1, GetPaletteEntriesPayload{2}), Dev(153, "GetPaletteEntries( 2, &Entries )"))
      .add(Rec(1, SetCurrentTexturePalettePayload{2}), Dev(154, "SetCurrentTexturePalette( 2 )"))
      .add(Rec(1, GetCurrentTexturePalettePayload{}), Dev(155, "GetCurrentTexturePalette( &PaletteNumber )"))
      .add(Rec(1, GetSamplerStatePayload{0, 1}), Dev(150, "GetSamplerState( 0, D3DSAMP_ADDRESSU, &Value )"))
      .add(Rec(1, GetSamplerStatePayload{2, 14}), Dev(150, "GetSamplerState( 2, Unknown, &Value )"))
      .add(Rec(1, SetSamplerStatePayload{1, 5, 2}), Dev(151, "SetSamplerState( 1, D3DSAMP_MAGFILTER, 0x2 )"))
      .add(Rec(1, DrawPrimitivePayload{5, 0, 2}), Dev(160, "DrawPrimitive( D3DPT_TRIANGLESTRIP, 0, 2 )"))
      .add(Rec(1, DrawPrimitivePayload{4, 300, 10}), Dev(161, "DrawPrimitive( D3DPT_TRIANGLELIST, 300, 10 )"))
      .add(Rec(1, DrawPrimitivePayload{1, 70000, 1}), Dev(162, "DrawPrimitive( D3DPT_POINTLIST, 70000, 1 )"))
      .add(Rec(1, DrawPrimitivePayload{9, 1, 1}), Dev(160, "DrawPrimitive( , 1, 1 )"))
      .add(Rec(1, DrawIndexedPrimitivePayload9{4, 0, 0, 4, 0, 2}),
           Dev(163, "DrawIndexedPrimitive( D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2 )"))
      .add(Rec(1, DrawIndexedPrimitivePayload9{4, 10, 0, 300, 6, 100}),
           Dev(164, "DrawIndexedPrimitive( D3DPT_TRIANGLELIST, 10, 0, 300, 6, 100 )"))
      .add(Rec(1, DrawIndexedPrimitivePayload9{6, 1, 2, 70000, 3, 4}),
           Dev(165, "DrawIndexedPrimitive( D3DPT_TRIANGLEFAN, 1, 2, 70000, 3, 4 )"))
      // A negative base index takes the u32 form and prints negative.
      .add(Rec(1, DrawIndexedPrimitivePayload9{5, static_cast<uint32_t>(-5), 0, 4, 0, 2}),
           Dev(165, "DrawIndexedPrimitive( D3DPT_TRIANGLESTRIP, -5, 0, 4, 0, 2 )"))
      .add(Rec(1, DrawPrimitiveUPPayload{4, 2, 24, kBlock}),
           Dev(166, "DrawPrimitiveUP( D3DPT_TRIANGLELIST, 2, pVertexStreamZeroData, 24 )"))
      .add(Rec(1, DrawIndexedPrimitiveUPPayload{}), Dev(167, "DrawIndexedPrimitiveUP()"))
      .add(Rec(1, ProcessVerticesPayload{0, 4, 100, 4, 1}), Dev(169, "ProcessVertices( 0, 4, 100, lpVertBuf9_4, 0x1 )"))
      .add(Rec(1, ProcessVerticesPayload{0, 70000, 3, 0, 0}), Dev(170, "ProcessVertices( 0, 70000, 3, lpVertBuf9_0, 0x0 )"))
      .add(Rec(1, DrawRectPatchPayload{}), Dev(171, "DrawRectPatch()"))
      .add(Rec(1, DrawTriPatchPayload{}), Dev(172, "DrawTriPatch()"))
      .add(Rec(1, DeletePatchPayload{}), Dev(173, "DeletePatch()"))
      .add(Rec(1, CreateVertexShaderPayload9{1}), Dev(176, "CreateVertexShader( pFunction, &lpVertexShader9_9 )"))
      .add(Create(IID_IDirect3DVertexShader9), CreatedLine(9, IID_IDirect3DVertexShader9))
      .add(Rec(1, CreateVertexShaderPayload9{300}), Dev(177, "CreateVertexShader( pFunction, &lpVertexShader9_10 )"))
      .add(Rec(1, CreateVertexShaderPayload9{63356}), Dev(178, "CreateVertexShader( pFunction, &lpVertexShader9_10 )"))
      .add(Rec(1, SetVertexShaderPayload9{9}), Dev(179, "SetVertexShader( lpVertexShader9_9 )"))
      .add(Rec(1, SetVertexShaderPayload9{0}), Dev(179, "SetVertexShader( lpVertexShader9_0 )"))
      .add(Rec(1, GetVertexShaderPayload{}), Dev(180, "GetVertexShader( &pShader )"))
      .add(Rec(1, SetVertexShaderConstantFPayload{0, 2, kBlock}), Dev(187, "SetVertexShaderConstantF()"))
      .add(Rec(1, SetVertexShaderConstantBPayload{1, 3, kBlock}), Dev(188, "SetVertexShaderConstantB()"))
      .add(Rec(1, SetVertexShaderConstantIPayload{4, 1, kBlock}), Dev(189, "SetVertexShaderConstantI()"))
      .add(Rec(1, SetVertexShaderConstantFPayload{8, 0, nullptr}), Dev(187, "SetVertexShaderConstantF()"))
      .add(Rec(1, GetVertexShaderConstantFPayload{0, 2}), Dev(190, "GetVertexShaderConstantF( 0, pConstantData, 2 )"))
      .add(Rec(1, GetVertexShaderConstantBPayload{1, 3}), Dev(191, "GetVertexShaderConstantB( 1, pConstantData, 3 )"))
      .add(Rec(1, GetVertexShaderConstantIPayload{300, 1}), Dev(192, "GetVertexShaderConstantI( 300, pConstantData, 1 )"))
      .add(Rec(1, CreateVertexDeclarationPayload{4}), Dev(193, "CreateVertexDeclaration( pElements, &lpVertDecl9_10 )"))
      .add(Create(IID_IDirect3DVertexDeclaration9), CreatedLine(10, IID_IDirect3DVertexDeclaration9))
      .add(Rec(1, SetVertexDeclarationPayload{10}), Dev(194, "SetVertexDeclaration( lpVertDecl9_10 )"))
      .add(Rec(1, GetVertexDeclarationPayload{}), Dev(195, "GetVertexDeclaration( &pDecl )"))
      .add(Rec(1, SetFVFPayload{0}), Dev(196, "SetFVF( D3DFVF_TEX0 )"))
      .add(Rec(1, SetFVFPayload{0x142}), Dev(196, "SetFVF( D3DFVF_XYZ|D3DFVF_DIFFUSE|D3DFVF_TEX1 )"))
      .add(Rec(1, GetFVFPayload{}), Dev(197, "GetFVF(, &FVF )"))
      .add(Rec(1, SetStreamSourcePayload9{0, 4, 0, 32}), Dev(208, "SetStreamSource( 0, lpVertBuf9_4, 0, 32 )"))
      .add(Rec(1, SetStreamSourcePayload9{1, 4, 256, 32}), Dev(209, "SetStreamSource( 1, lpVertBuf9_4, 256, 32 )"))
      .add(Rec(1, SetStreamSourcePayload9{0, 4, 65536, 32}), Dev(210, "SetStreamSource( 0, lpVertBuf9_4, 65536, 32 )"))
      .add(Rec(1, SetStreamSourcePayload9{2, 0, 0, 0, true}), Dev(210, "SetStreamSource( 2, lpVertBuf9_0, 0, 0 )"))
      .add(Rec(1, GetStreamSourcePayload{1}), Dev(211, "GetStreamSource( 1, &pStreamData, &OffsetInBytes, &Stride )"))
      .add(Rec(1, SetStreamSourceFreqPayload{1, 0x40000001}), Dev(212, "SetStreamSourceFreq( 1, 0x40000001 )"))
      .add(Rec(1, GetStreamSourceFreqPayload{1}), Dev(213, "GetStreamSourceFreq( 1, &Setting )"))
      .add(Rec(1, SetIndicesPayload9{5}), Dev(214, "SetIndices( lpIndexBuf9_5 )"))
      // The capture library writes 214 alone; the other two forms carry the id just the same.
      .add(Raw(1, CmdSetIndices16, {5, 0, 0, 0}), Dev(215, "SetIndices( lpIndexBuf9_5 )"))
      .add(Raw(1, CmdSetIndices32, {0, 0, 0, 0}), Dev(216, "SetIndices( lpIndexBuf9_0 )"))
      .add(Rec(1, GetIndicesPayload{}), Dev(217, "GetIndices( &pIndexData )"))
      .add(Rec(1, CreatePixelShaderPayload{20}), Dev(224, "CreatePixelShader( pFunction, lpPixelShader9_11 )"))
      .add(Create(IID_IDirect3DPixelShader9), CreatedLine(11, IID_IDirect3DPixelShader9))
      .add(Rec(1, CreatePixelShaderPayload{300}), Dev(225, "CreatePixelShader( pFunction, lpPixelShader9_12 )"))
      .add(Rec(1, CreatePixelShaderPayload{63356}), Dev(226, "CreatePixelShader( pFunction, lpPixelShader9_12 )"))
      .add(Rec(1, SetPixelShaderPayload9{11}), Dev(227, "SetPixelShader( lpPixelShader9_11 )"))
      .add(Rec(1, SetPixelShaderPayload9{12}), Dev(227, "SetPixelShader( lpPixelShader9_12 )"))
      .add(Rec(1, GetPixelShaderPayload{}), Dev(228, "GetPixelShader( &pShader )"))
      .add(Rec(1, SetPixelShaderConstantFPayload{0, 2, kBlock}), Dev(234, "SetPixelShaderConstantF( 0, pConstantData, 2 )"))
      .add(Rec(1, SetPixelShaderConstantBPayload{3, 1, kBlock}), Dev(235, "SetPixelShaderConstantB( 3, pConstantData, 1 )"))
      .add(Rec(1, SetPixelShaderConstantIPayload{300, 0, nullptr}),
           Dev(236, "SetPixelShaderConstantI( 300, pConstantData, 0 )"))
      .add(Rec(1, GetPixelShaderConstantFPayload{0, 2}), Dev(237, "GetPixelShaderConstantF( 0, pConstantData, 2 )"))
      .add(Rec(1, GetPixelShaderConstantBPayload{3, 1}), Dev(238, "GetPixelShaderConstantB( 3, pConstantData, 1 )"))
      .add(Rec(1, GetPixelShaderConstantIPayload{300, 4}), Dev(239, "GetPixelShaderConstantI( 300, pConstantData, 4 )"))
      .add(Rec(1, AddRefPayload{}), Dev(17, "AddRef()"))
      .add(Rec(1, ReleasePayload{}), Dev(18, "Release()"))
      .add(Rec(1, QueryInterfacePayload{&IID_IDirect3DDevice9}),
           Dev(16, ("QueryInterface(" + GuidText(IID_IDirect3DDevice9) + " )").c_str()));
  // This case is used twice: DeviceCases compares the whole listing, and CutRecords takes its
  // records one by one. A call added to the chain above is therefore also tested with its last
  // byte missing, without further work.
  return l.done("EveryDecodedCodePrintsItsLine");
}

// Codes of the Direct3D 8 column only, and codes outside the device's range: each ends the dump
// after the prefix.
std::vector<ListingCase> UndecodedCodes() {
  // Each code gets its own listing, because the first undecoded code ends the dump and would hide
  // any code placed after it.
  std::vector<ListingCase> cases;
  // The first entry, 50, is also the one that UndecodedCodeThroughTheProgram runs, so changing the
  // order changes that test. Code 0 is here because it is known only in records of object 0, where
  // it reports a killed object; sent to the device it is unknown. The values from 256 up do not
  // fit in a byte and must be printed in full, not cut to their low eight bits.
  const uint16_t codes[] = {50,  70,  72,  87,  97,  138, 139, 140, 181, 182, 183, 184, 185, 186, 229, 230,
                            231, 232, 233, 0,   1,   32,  44,  47,  71,  240, 256, 300, 0xFFFF};
  for (uint16_t code : codes) {
    Listing l = DeviceListing();
    // Taken before the record is added, since add() moves the end of the stream. It is the
    // position the decoder has to report as filepos for the code that comes next.
    uint32_t at = l.nextCodePosition();
    // Eight zero bytes follow the header, so the dump cannot be ending merely because the stream
    // ran out: there is still data to read, and the unknown code itself has to stop it. The
    // message ends its own line, so the error line starts on a new one.
    l.add(Raw(1, code, std::vector<uint8_t>(8, 0)), Format("%3i: lpD3DDev9_1->Unknown command (filepos 0x%X)\n", code, at))
        .text(kError);
    // All these cases share one name. That works because they are run from loops; they could not
    // be handed to the parameterized suite, where names have to be unique.
    cases.push_back(l.done("UndecodedCode"));
  }
  return cases;
}

// A device that is not the first object: its id in every line, and its end.
ListingCase DeviceSession() {
  // The ids run 1 for the Direct3D object, 2 for a surface and 3 for the device, so a decoder that
  // assumed id 1 would fail on every device line. CreateStateBlock predicts 4 and its creation
  // record takes it, so EndStateBlock predicts 5. Release prints its line but leaves the object
  // alive; only the killed-object record ends it. The next call on object 3 then prints no prefix
  // at all, just the error line, unlike an undecoded code on a live device. Surface 7 never
  // existed, and its id is printed as recorded.
  return Listing()
      .add(Rec(0, Direct3DCreate9Payload{32}), "  9: lpD3D9_1 = Direct3DCreate9( 0x20 );\n")
      .add(Create(IID_IDirect3D9), CreatedLine(1, IID_IDirect3D9))
      .add(Create(IID_IDirect3DSurface9), CreatedLine(2, IID_IDirect3DSurface9))
      .add(Create(IID_IDirect3DDevice9), CreatedLine(3, IID_IDirect3DDevice9))
      .add(Rec(3, SetRenderTargetPayload9{0, 7}), " 99: lpD3DDev9_3->SetRenderTarget( 0, lpSurf9_7 )\n")
      .add(Rec(3, CreateStateBlockPayload{1}), "141: lpD3DDev9_3->CreateStateBlock( 1, &lpSB_4 )\n")
      .add(Create(IID_IDirect3DStateBlock9), CreatedLine(4, IID_IDirect3DStateBlock9))
      .add(Rec(3, EndStateBlockPayload{}), "137: lpD3DDev9_3->EndStateBlock( &lpSB_5 )\n")
      .add(Rec(3, ReleasePayload{}), " 18: lpD3DDev9_3->Release()\n")
      .add(Rec(0, DestroyObjectPayload{3}), "  0: Killed object 3\n")
      .add(Rec(3, TestCooperativeLevelPayload{}), "")
      .text(kError)
      .done("DeviceNamesItsOwnIdUntilItsEnd");
}

// Cases for the parameterized suite. The name given to done() becomes part of the test name, so it
// must be unique in this list and hold only letters, digits and underscores.
std::vector<ListingCase> DeviceCases() {
  // The first two cases cover each line and the ids. The one added below mixes payloads that carry
  // a counted array with short calls: if a payload were read too long or too short, the next
  // header would be taken from the wrong byte and the following line would not match.
  std::vector<ListingCase> cases = {EveryDecodedCode(), DeviceSession()};
  // A record after each payload decodes from its own first byte.
  cases.push_back(DeviceListing()
                      .add(Rec(1, CreateDepthStencilSurfacePayload9{16, 16, 80, 0, 0, 0}),
                           Dev(86, "CreateDepthStencilSurface( 16, 16, D3D_D16, 0, 0, 0, &lpSurf9_2 )"))
                      .add(Rec(1, TestCooperativeLevelPayload{}), Dev(48, "TestCooperativeLevel()"))
                      .add(Rec(1, SetVertexShaderConstantFPayload{0, 3, kBlock}), Dev(187, "SetVertexShaderConstantF()"))
                      .add(Rec(1, TestCooperativeLevelPayload{}), Dev(48, "TestCooperativeLevel()"))
                      .add(Rec(1, SetVertexShaderConstantBPayload{0, 2, kBlock}), Dev(188, "SetVertexShaderConstantB()"))
                      .add(Rec(1, TestCooperativeLevelPayload{}), Dev(48, "TestCooperativeLevel()"))
                      .add(Rec(1, SetVertexShaderConstantIPayload{0, 1, kBlock}), Dev(189, "SetVertexShaderConstantI()"))
                      .add(Raw(1, CmdSetIndices16, {9, 0, 0, 0}), Dev(215, "SetIndices( lpIndexBuf9_9 )"))
                      .add(Rec(1, SetPixelShaderConstantIPayload{1, 2, kBlock}),
                           Dev(236, "SetPixelShaderConstantI( 1, pConstantData, 2 )"))
                      .add(Rec(1, SetTransformPayload{3, kBlock}), Dev(112, "SetTransform( 3, &Matrix )"))
                      .done("PayloadsAreConsumedExactly"));
  return cases;
}

// Each record of the full table on its own, with the last byte of its payload missing: the
// prefix, then the error line, and no line made of zeros that were never recorded.
std::vector<ListingCase> CutRecords() {
  std::vector<ListingCase> cases;
  // Reusing the full listing keeps this test in step with it; only the records matter here, not
  // their expected lines.
  ListingCase all = EveryDecodedCode();
  // Record 0 creates the device, and DeviceListing() supplies it again for each case, so the loop
  // starts at 1.
  for (size_t i = 1; i < all.records.size(); ++i) {
    // The record as it stands in the stream: a four-byte object id, a two-byte code, then the
    // payload.
    std::vector<uint8_t> bytes = RecordBytes({all.records[i]});
    uint32_t objectId = 0;
    uint16_t code = 0;
    // Copied with memcpy because the buffer is plain bytes. The header is read back from the bytes
    // so that the expected prefix shows the code really written, which for calls with several
    // widths depends on their arguments.
    memcpy(&objectId, bytes.data(), 4);
    memcpy(&code, bytes.data() + 4, 2);
    if (objectId != 1 || bytes.size() <= 6) continue;  // creation records, and codes without a payload
    // One missing byte is the hardest cut to notice, since every field but the last is still
    // complete. Code 215 with its four-byte id is 10 bytes long and is cut to 9.
    bytes.pop_back();
    // The cut record is the last in the stream, so the read of its final field meets the end of
    // the data. The prefix is already out by then, and nothing of the call itself may follow it.
    cases.push_back(DeviceListing()
                        .add(Bytes(bytes), Format("%3i: lpD3DDev9_1->", code))
                        .text(kError)
                        .done("CutRecord"));
  }
  return cases;
}

// Carries one ListingCase per test: the records to write and the exact text they should give.
class Device9Listing : public testing::TestWithParam<ListingCase> {};

TEST_P(Device9Listing, PrintsExactly) { ExpectListing(GetParam()); }

// The function names each test after its case instead of its index, so a failure report tells
// which listing broke.
INSTANTIATE_TEST_SUITE_P(Records, Device9Listing, testing::ValuesIn(DeviceCases()),
                         [](const testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

// One process per code would be slow; the decoder is the same inside the test.
TEST(Device9Codes, UndecodedCodesEndTheDumpAfterThePrefix) {
  // Any mismatch is reported for its own case, and the loop goes on to the next code.
  for (const ListingCase& c : UndecodedCodes()) ExpectListingInProcess(c);
}

// One undecoded code is also run through the real program, to show that the in-process runs above
// stand for what it prints. The temporary vector lives until the call returns, so passing an
// element of it by reference is fine.
TEST(Device9Codes, UndecodedCodeThroughTheProgram) { ExpectListing(UndecodedCodes()[0]); }

TEST(Device9Codes, CutRecordsEndWithTheErrorLine) {
  // Covers each record of the full table that has a payload, so the number of cases grows with
  // that table.
  for (const ListingCase& c : CutRecords()) ExpectListingInProcess(c);
}

TEST(Device9Codes, CutRecordThroughTheProgram) {
  // Built as a complete record first, with the same arguments as in the full table, so that only
  // the cut makes the difference.
  std::vector<uint8_t> whole = RecordBytes({Rec(1, CreateOffscreenPlainSurfacePayload{64, 64, 21, 2})});
  // Two bytes are removed here, where CutRecords removes one, so the end falls at another place
  // within the payload.
  whole.resize(whole.size() - 2);
  // Only the prefix is expected. Printing the call with zeros in place of the lost bytes would
  // fail the comparison.
  ExpectListing(DeviceListing().add(Bytes(whole), " 88: lpD3DDev9_1->").text(kError).done("CutOffscreenSurface"));
}

// Counts that ask for more than a record can carry, or more than the stream holds, stop at
// their record without reading into memory that is not there.
TEST(Device9Codes, ImpossibleCountsEndTheListing) {
  // The payload is given as raw bytes because the payload types pair a count with the data it
  // describes, while these counts have no data behind them. The description appears only in
  // failure messages.
  struct CountCase {
    const char* what;
    uint16_t code;
    std::vector<uint8_t> payload;
  };
  // Counts are little-endian: 40 42 0F 00 is 0x000F4240, one million. Constant records start with
  // a four-byte register index, then the count. A float or integer register holds four 32-bit
  // values, 16 bytes, so 2^28 registers need 2^32 bytes, which is 0 in 32-bit arithmetic; a size
  // computed that way would look empty and let the call print. 2^24 registers need 2^28 bytes,
  // which fits in 32 bits but is far more than the stream holds. Both kinds must stop the dump.
  const CountCase cases[] = {
      {"clear with 2^31 rectangles", CmdClear, {0xFF, 0xFF, 0xFF, 0x7F, 1}},
      {"clear with a million rectangles", CmdClear, {0x40, 0x42, 0x0F, 0x00, 0}},
      {"float constants of 2^28 registers", CmdSetVertexShaderConstantF, {0, 0, 0, 0, 0x00, 0x00, 0x00, 0x10}},
      {"bool constants beyond the stream", CmdSetVertexShaderConstantB, {0, 0, 0, 0, 0x00, 0x00, 0x10, 0x00}},
      {"integer constants of 2^32 - 1 registers", CmdSetVertexShaderConstantI, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"pixel float constants of 2^30 registers", CmdSetPixelShaderConstantF, {0, 0, 0, 0, 0x00, 0x00, 0x00, 0x40}},
      {"pixel bool constants beyond the stream", CmdSetPixelShaderConstantB, {1, 0, 0, 0, 0x00, 0x01, 0x00, 0x00}},
      {"pixel integer constants of 2^24 registers", CmdSetPixelShaderConstantI, {0, 0, 0, 0, 0x00, 0x00, 0x00, 0x01}},
  };
  for (const CountCase& c : cases) {
    // A new folder for each case, so no stream is left over from the one before.
    TempFolder folder;
    // Without a stream the output would mean nothing, so the test stops here instead of reporting
    // a misleading mismatch.
    ASSERT_TRUE(WriteCommandStream(folder.path(), {Create(IID_IDirect3DDevice9), Raw(1, c.code, c.payload)}));
    DumpResult dump = RunDrimmon(folder.path());
    // The expected text is built by hand here, so its line ends have to be turned into CRLF to
    // match the captured output. Nothing may stand between the prefix and the error line.
    EXPECT_EQ(Crlf(CreatedLine(1, IID_IDirect3DDevice9) + Format("%3i: lpD3DDev9_1->", c.code) + kError), dump.output)
        << c.what;
    // A stream that breaks off is still a normal end for the program, with exit code 0. A crash
    // while reading the oversized array would show up here as another value.
    EXPECT_EQ(0u, dump.exitCode) << c.what;
  }
}

// Every code with nothing after its header: decoded or not, the listing ends cleanly.
TEST(Device9Codes, EveryCodeWithoutItsPayloadStopsCleanly) {
  // One folder serves all codes; each pass writes its stream there before dumping it.
  TempFolder folder;
  std::string end = Crlf(kError);
  // Runs past 239, the highest device code in the full listing, and past 255, so codes that need
  // the second byte are covered too.
  for (uint32_t code = 0; code < 320; ++code) {
    if (code == CmdAddRef || code == CmdRelease) continue;  // no payload: they end cleanly
    // Raw without a payload writes the header alone, so any code that expects data meets the end
    // of the stream at its first read.
    ASSERT_TRUE(WriteCommandStream(folder.path(), {Create(IID_IDirect3DDevice9), Raw(1, static_cast<uint16_t>(code))}));
    InProcessDump dump = DumpInProcess(folder.path());
    EXPECT_EQ(0, dump.exitCode);
    // The size is checked first because the subtraction is unsigned: for output shorter than the
    // error line it would wrap to a huge position, and substr would throw.
    bool endsWithError = dump.output.size() >= end.size() && dump.output.substr(dump.output.size() - end.size()) == end;
    // Calls without arguments, such as 48, TestCooperativeLevel, are complete with the header
    // alone. Their stream ends between two records, so the error line must not appear anywhere.
    bool decodedEmptyPayload = dump.output.find(end) == std::string::npos;
    // Fails only when the error line is present but is not the last thing printed, meaning that
    // the dump went on after it had reported the end.
    EXPECT_TRUE(endsWithError || decodedEmptyPayload) << "code " << code;
  }
}

}  // namespace
