// The Direct3D 8 device decoder: every decoded code with its exact line, the placeholders of
// created objects, and the codes that end the dump.
#include <windows.h>
#include <d3d8.h>
#include <gtest/gtest.h>
#include "listing_case.h"
#include "records/device8_payloads.h"
#include "records/device_payloads.h"
#include "records/top_level_payloads.h"

namespace {

// Payloads with a block of data take a pointer to it, and this array serves them as a common
// source. A gamma ramp alone has 3 x 256 x 2 = 1536 bytes, so a much smaller array could be too
// short.
const uint8_t kBlock[2048] = {};  // the contents of copied structures do not show

// The device is object 1: its creation record comes first.
Listing DeviceListing() {
  // Starts a stream and its expected text together. Each caller gets a listing of its own, so the
  // ids and file positions of one case do not depend on another.
  Listing l;
  // Each add takes a record and the exact text that it must print, which keeps the two in step.
  // With the device as object 1, the next creation record takes id 2.
  l.add(Create(IID_IDirect3DDevice8), CreatedLine(1, IID_IDirect3DDevice8));
  return l;
}

// The expected line of a call on object 1. The code is padded to three places, so Dev(48,
// "TestCooperativeLevel()") gives " 48: lpD3DDev8_1->TestCooperativeLevel()" and a line feed. The
// call's text goes in as an argument, so a percent sign in it would not be taken as a format.
std::string Dev(uint16_t code, const char* line) { return Format("%3i: lpD3DDev8_1->%s\n", code, line); }

// One long stream on a single device. Because the records follow one another, each one also checks
// that the payload before it was read to its exact end, and an error in the middle spoils the
// lines after it. The first line that differs is therefore the one to look at.
ListingCase EveryDecodedCode() {
  // The records below depend on their order through the ids. The texture takes 2 and the volume
  // texture 3. The cube texture announces 4 but has no creation record, so the vertex buffer
  // announces 4 again and takes it. The index buffer and the three surfaces after it have no
  // creation record either, which is why all four announce 5. A creation record added in between
  // shifts these numbers. Ids given as plain arguments, such as lpSurf8_7, need no such object in
  // the stream.
  Listing l = DeviceListing();
  // Several calls have more than one code, and the payload's values decide which is written.
  // DrawPrimitive from vertex 0 has code 160, from 300 code 161 and from 70000 code 162.
  // DrawIndexedPrimitive goes the same way by its vertex count (4, 300, 70000) and SetIndices by
  // its base index (0, 1000, 70000). A number without a name prints as nothing between the commas:
  // pool 3, render state 11, stage state 12, primitive type 9 and clear flags 0. Flags are joined
  // with a bar: usage 0x208 is 0x200 (dynamic) and 8 (write only).
  l.add(Rec(1, TestCooperativeLevelPayload{}), Dev(48, "TestCooperativeLevel()"))
      .add(Rec(1, GetAvailableTextureMemPayload{}), Dev(49, "GetAvailableTextureMem()"))
      .add(Rec(1, ResourceManagerDiscardBytesPayload{4096}), Dev(50, "ResourceManagerDiscardBytes( 4096 )"))
      .add(Rec(1, GetDirect3DPayload{}), Dev(52, "GetDirect3D()"))
      .add(Rec(1, GetDeviceCapsPayload{}), Dev(53, "GetDeviceCaps()"))
      .add(Rec(1, GetDisplayModePayload8{}), Dev(54, "GetDisplayMode(&Mode)"))
      .add(Rec(1, GetCreationParametersPayload{}), Dev(55, "GetCreationParameters(&Parameters)"))
      .add(Rec(1, SetCursorPropertiesPayload{1, 2, 7}), Dev(56, "SetCursorProperties( 1, 2, lpSurf8_7 )"))
      .add(Rec(1, SetCursorPositionPayload{100, 200, 1}), Dev(57, "SetCursorPosition( 100, 200, 0x1 )"))
      .add(Rec(1, ShowCursorPayload{1}), Dev(58, "ShowCursor( 1 )"))
      .add(Rec(1, CreateAdditionalSwapChainPayload8{kBlock}),
           Dev(59, "CreateAdditionalSwapChain( &PresentationParameters, &pSwapChain )"))
      .add(Rec(1, ResetPayload8{kBlock}), Dev(62, "Reset( &PresentationParameters )"))
      .add(Rec(1, PresentPayload{}), Dev(63, "Present( 0, 0, 0, 0 )"))
      .add(Rec(1, GetRasterStatusPayload8{}), Dev(64, "GetRasterStatus( &Status )"))
      .add(Rec(1, SetGammaRampPayload8{0x1, kBlock}), Dev(66, "SetGammaRamp( 0x1, &Ramp )"))
      .add(Rec(1, GetGammaRampPayload8{}), Dev(67, "GetGammaRamp( &Ramp )"))
      .add(Rec(1, BeginScenePayload{}), Dev(68, "BeginScene( )"))
      .add(Rec(1, EndScenePayload{}), Dev(69, "EndScene( )"))
      .add(Rec(1, GetInfoPayload{}), Dev(70, "GetInfo()"))
      .add(Rec(1, CopyRectsPayload{3, 4, 2, kBlock, kBlock}),
           Dev(72, "CopyRects( lpSurf8_3, pSourceRectsArray, 2, lpSurf8_4, pDestPointsArray )"))
      .add(Rec(1, UpdateTexturePayload{5, 6}), Dev(76, "UpdateTexture( lpTex8_5, lpTex8_6 )"))
      // Creating calls name the id that the creation record after them takes.
      .add(Rec(1, CreateTexturePayload{256, 256, 1, 0, 21, 1}),
           Dev(80, "CreateTexture( 256, 256, 1, 0, D3D_A8R8G8B8, D3DPOOL_MANAGED, &lpTex8_2 )"))
      .add(Create(IID_IDirect3DTexture8), CreatedLine(2, IID_IDirect3DTexture8))
      .add(Rec(1, CreateVolumeTexturePayload{32, 16, 8, 3, 0x200, MAKEFOURCC('D', 'X', 'T', '1'), 0}),
           Dev(81, "CreateVolumeTexture( 32, 16, 8, 3, D3DUSAGE_DYNAMIC, D3D_DXT1, D3DPOOL_DEFAULT, &lpTex8_3 )"))
      .add(Create(IID_IDirect3DVolumeTexture8), CreatedLine(3, IID_IDirect3DVolumeTexture8))
      // A failed creation has no creation record: the id goes to the next object.
      .add(Rec(1, CreateCubeTexturePayload{64, 1, 1, 22, 2}),
           Dev(82, "CreateCubeTexture( 64, 1, D3DUSAGE_RENDERTARGET, D3D_X8R8G8B8, D3DPOOL_SYSTEMMEM, &lpTex8_4 )"))
      .add(Rec(1, CreateVertexBufferPayload{1024, 0x208, 0x142, 1}),
           Dev(83, "CreateVertexBuffer( 1024, D3DUSAGE_WRITEONLY|D3DUSAGE_DYNAMIC, "
                   "D3DFVF_XYZ|D3DFVF_DIFFUSE|D3DFVF_TEX1, D3DPOOL_MANAGED, &lpVertBuf8_4 )"))
      .add(Create(IID_IDirect3DVertexBuffer8), CreatedLine(4, IID_IDirect3DVertexBuffer8))
      .add(Rec(1, CreateIndexBufferPayload{600, 8, 101, 3}),
           Dev(84, "CreateIndexBuffer( 600, D3DUSAGE_WRITEONLY, D3D_INDEX16, , &lpIndexBuf8_5 )"))
      .add(Rec(1, CreateRenderTargetPayload8{128, 64, 21, 0, 1}),
           Dev(85, "CreateRenderTarget( 128, 64, D3D_A8R8G8B8, 0, 1, &lpSurf8_5 )"))
      .add(Rec(1, CreateDepthStencilSurfacePayload8{128, 64, 80, 2}),
           Dev(86, "CreateDepthStencilSurface( 128, 64, D3D_D16, 2, &lpSurf8_5 )"))
      .add(Rec(1, CreateImageSurfacePayload{1024, 768, 21}),
           Dev(87, "CreateImageSurface( 1024, 768, D3D_A8R8G8B8, &lpSurf8_5 )"))
      .add(Rec(1, GetBackBufferPayload8{0, 0}), Dev(96, "GetBackBuffer( 0, 0, &lpSurf8_?? )"))
      .add(Rec(1, GetFrontBufferPayload{7}), Dev(97, "GetFrontBuffer( lpSurf8_7 )"))
      .add(Rec(1, SetRenderTargetPayload8{3, 4}), Dev(99, "SetRenderTarget( lpSurf8_3, lpSurf8_4 )"))
      .add(Rec(1, SetRenderTargetPayload8{3, 0}), Dev(99, "SetRenderTarget( lpSurf8_3, lpSurf8_0 )"))
      .add(Rec(1, GetRenderTargetPayload8{}), Dev(100, "GetRenderTarget( &lpSurf8_?? )"))
      .add(Rec(1, GetDepthStencilSurfacePayload{}), Dev(103, "GetDepthStencilSurface( &lpSurf8_?? )"))
      .add(Rec(1, ClearPayload{0, nullptr, 0}), Dev(104, "Clear( 0, 0, , 0x00000000, 0.000000, 0x0 )"))
      .add(Rec(1, ClearPayload{1, kBlock, 3, 255, 1.0f}),
           Dev(104, "Clear( 1, pRects, D3DCLEAR_TARGET|D3DCLEAR_ZBUFFER, 0x000000FF, 1.000000, 0x0 )"))
      .add(Rec(1, ClearPayload{0, nullptr, 4, 0, 0.0f, 7}), Dev(104, "Clear( 0, 0, D3DCLEAR_STENCIL, 0x00000000, 0.000000, 0x7 )"))
      .add(Rec(1, ClearPayload{2, kBlock, 7, 0x80FF00FF, 0.5f, 1}),
           Dev(104, "Clear( 2, pRects, D3DCLEAR_TARGET|D3DCLEAR_ZBUFFER|D3DCLEAR_STENCIL, 0x80FF00FF, 0.500000, 0x1 )"))
      .add(Rec(1, ClearPayload{0, nullptr, 6, 0, 0.25f, 3}),
           Dev(104, "Clear( 0, 0, D3DCLEAR_ZBUFFER|D3DCLEAR_STENCIL, 0x00000000, 0.250000, 0x3 )"))
      .add(Rec(1, SetTransformPayload{2, kBlock}), Dev(112, "SetTransform( 2, &Matrix )"))
      .add(Rec(1, SetTransformPayload{259, kBlock}), Dev(113, "SetTransform( 259, &Matrix )"))
      .add(Rec(1, GetTransformPayload{256}), Dev(114, "GetTransform( 256, &Matrix )"))
      .add(Rec(1, MultiplyTransformPayload{3, kBlock}), Dev(115, "MultiplyTransform( 3, &Matrix )"))
      .add(Rec(1, SetViewportPayload{kBlock}), Dev(116, "SetViewport( &Viewport )"))
      .add(Rec(1, GetViewportPayload{}), Dev(117, "GetViewport( &Viewport )"))
      .add(Rec(1, SetMaterialPayload{kBlock}), Dev(118, "SetMaterial( &Material )"))
      .add(Rec(1, GetMaterialPayload{}), Dev(119, "GetMaterial( &Material )"))
      .add(Rec(1, SetLightPayload{3, kBlock}), Dev(120, "SetLight( 3, &Light )"))
      .add(Rec(1, GetLightPayload{3}), Dev(121, "GetLight( 3, &Light )"))
      .add(Rec(1, LightEnablePayload{3, 1}), Dev(122, "LightEnable( 3, 1 )"))
      .add(Rec(1, GetLightEnablePayload{3}), Dev(123, "GetLightEnable( 3, &Enable )"))
      .add(Rec(1, SetClipPlanePayload{1, kBlock}), Dev(124, "SetClipPlane( 1, &Plane )"))
      .add(Rec(1, GetClipPlanePayload{1}), Dev(125, "GetClipPlane( 1, &Plane )"))
      .add(Rec(1, SetClipStatusPayload{kBlock}), Dev(126, "SetClipStatus( &ClipStatus )"))
      .add(Rec(1, GetClipStatusPayload{}), Dev(127, "GetClipStatus( &ClipStatus )"))
      .add(Rec(1, BeginStateBlockPayload{}), Dev(136, "BeginStateBlock()"))
      .add(Rec(1, EndStateBlockPayload{}), Dev(137, "EndStateBlock()"))
      .add(Rec(1, ApplyStateBlockPayload{5}), Dev(138, "ApplyStateBlock()"))
      .add(Rec(1, CaptureStateBlockPayload{5}), Dev(139, "CaptureStateBlock()"))
      .add(Rec(1, DeleteStateBlockPayload{5}), Dev(140, "DeleteStateBlock()"))
      .add(Rec(1, CreateStateBlockPayload{1}), Dev(141, "CreateStateBlock()"))
      .add(Rec(1, ValidateDevicePayload{}), Dev(142, "ValidateDevice()"))
      .add(Rec(1, SetRenderStatePayload{7, 1}), Dev(144, "SetRenderState( D3DRS_ZENABLE, 0x1 )"))
      .add(Rec(1, SetRenderStatePayload{10, 0xABCD}), Dev(144, "SetRenderState( D3DRS_LINEPATTERN, 0xABCD )"))
      .add(Rec(1, SetRenderStatePayload{11, 5}), Dev(144, "SetRenderState( , 0x5 )"))
      .add(Rec(1, GetRenderStatePayload{7}), Dev(145, "GetRenderState( D3DRS_ZENABLE, &Value )"))
      .add(Rec(1, GetRenderStatePayload{11}), Dev(145, "GetRenderState( , &Value )"))
      .add(Rec(1, GetTexturePayload{1}), Dev(146, "GetTexture( 1, &pTexture )"))
      .add(Rec(1, SetTexturePayload{0, 2}), Dev(147, "SetTexture( 0, lpTex8_2 )"))
      .add(Rec(1, SetTextureStageStatePayload{1, 1, 4}), Dev(149, "SetTextureStageState( 1, D3DTSS_COLOROP, 0x4 )"))
      .add(Rec(1, SetTextureStageStatePayload{0, 12, 4}), Dev(149, "SetTextureStageState( 0, , 0x4 )"))
      .add(Rec(1, GetTextureStageStatePayload{1, 1}), Dev(148, "GetTextureStageState( 1, D3DTSS_COLOROP, &Value )"))
      .add(Rec(1, SetPaletteEntriesPayload{2, kBlock}), Dev(152, "SetPaletteEntries( 2, &Entries )"))
      .add(Rec(1, GetPaletteEntriesPayload{2}), Dev(153, "GetPaletteEntries( 2, &Entries )"))
      .add(Rec(1, SetCurrentTexturePalettePayload{2}), Dev(154, "SetCurrentTexturePalette( 2 )"))
      .add(Rec(1, GetCurrentTexturePalettePayload{}), Dev(155, "GetCurrentTexturePalette( &PaletteNumber )"))
      .add(Rec(1, DrawPrimitivePayload{5, 0, 2}), Dev(160, "DrawPrimitive( D3DPT_TRIANGLESTRIP, 0, 2 )"))
      .add(Rec(1, DrawPrimitivePayload{4, 300, 10}), Dev(161, "DrawPrimitive( D3DPT_TRIANGLELIST, 300, 10 )"))
      .add(Rec(1, DrawPrimitivePayload{1, 70000, 1}), Dev(162, "DrawPrimitive( D3DPT_POINTLIST, 70000, 1 )"))
      .add(Rec(1, DrawPrimitivePayload{9, 1, 1}), Dev(160, "DrawPrimitive( , 1, 1 )"))
      .add(Rec(1, DrawIndexedPrimitivePayload8{4, 0, 4, 0, 2}), Dev(163, "DrawIndexedPrimitive( D3DPT_TRIANGLELIST, 0, 4, 0, 2 )"))
      .add(Rec(1, DrawIndexedPrimitivePayload8{4, 0, 300, 0, 100}),
           Dev(164, "DrawIndexedPrimitive( D3DPT_TRIANGLELIST, 0, 300, 0, 100 )"))
      .add(Rec(1, DrawIndexedPrimitivePayload8{6, 1, 70000, 2, 3}),
           Dev(165, "DrawIndexedPrimitive( D3DPT_TRIANGLEFAN, 1, 70000, 2, 3 )"))
      .add(Rec(1, DrawPrimitiveUPPayload{4, 2, 24, kBlock}),
           Dev(166, "DrawPrimitiveUP( D3DPT_TRIANGLELIST, 2, pVertexStreamZeroData, 24 )"))
      .add(Rec(1, DrawIndexedPrimitiveUPPayload{}), Dev(167, "DrawIndexedPrimitiveUP()"))
      .add(Rec(1, ProcessVerticesPayload{0, 4, 100, 4, 1}), Dev(169, "ProcessVertices( 0, 4, 100, lpVertBuf8_4, 0x1 )"))
      .add(Rec(1, ProcessVerticesPayload{70000, 0, 3, 4, 0}), Dev(170, "ProcessVertices( 70000, 0, 3, lpVertBuf8_4, 0x0 )"))
      .add(Rec(1, DrawRectPatchPayload{}), Dev(171, "DrawRectPatch()"))
      .add(Rec(1, DrawTriPatchPayload{}), Dev(172, "DrawTriPatch()"))
      .add(Rec(1, DeletePatchPayload{}), Dev(173, "DeletePatch()"))
      .add(Rec(1, CreateVertexShaderPayload8{5, 10, 0, kBlock, kBlock}),
           Dev(176, "CreateVertexShader( pDeclaration, pFunction, &hVS_0x?? )"))
      .add(Rec(1, CreateVertexShaderPayload8{300, 50, 1, kBlock, kBlock}),
           Dev(177, "CreateVertexShader( pDeclaration, pFunction, &hVS_0x?? )"))
      .add(Rec(1, SetVertexShaderPayload8{11}), Dev(179, "SetVertexShader( ( 5 << 1) | 1 )"))
      .add(Rec(1, SetVertexShaderPayload8{0x142}), Dev(179, "SetVertexShader( D3DFVF_XYZ|D3DFVF_DIFFUSE|D3DFVF_TEX1 )"))
      .add(Rec(1, GetVertexShaderPayload{}), Dev(180, "GetVertexShader()"))
      .add(Rec(1, DeleteVertexShaderPayload{11}), Dev(181, "DeleteVertexShader( hVS_0xB )"))
      .add(Rec(1, SetVertexShaderConstantPayload{4, 2, kBlock}), Dev(182, "SetVertexShaderConstant()"))
      .add(Rec(1, SetVertexShaderConstantPayload{300, 3, kBlock}), Dev(183, "SetVertexShaderConstant()"))
      .add(Rec(1, GetVertexShaderConstantPayload{300, 3}), Dev(184, "GetVertexShaderConstant( 300, pConstantData, 3 )"))
      .add(Rec(1, GetVertexShaderDeclarationPayload{11}), Dev(185, "GetVertexShaderDeclaration( hVS_0xB, pData, &SizeOfData )"))
      .add(Rec(1, GetVertexShaderFunctionPayload{11}), Dev(186, "GetVertexShaderFunction( hVS_0xB, pData, &SizeOfData )"))
      .add(Rec(1, SetStreamSourcePayload8{0, 4, 32}), Dev(208, "SetStreamSource( 0, lpVertBuf8_4, 32 )"))
      .add(Rec(1, SetStreamSourcePayload8{1, 4, 256}), Dev(209, "SetStreamSource( 1, lpVertBuf8_4, 256 )"))
      .add(Rec(1, SetStreamSourcePayload8{0, 0, 0, true}), Dev(210, "SetStreamSource( 0, lpVertBuf8_0, 0 )"))
      .add(Rec(1, GetStreamSourcePayload{1}), Dev(211, "GetStreamSource( 1, &pStreamData, &Stride )"))
      .add(Rec(1, SetIndicesPayload8{6, 0}), Dev(214, "SetIndices( lpIndexBuf8_6, 0 )"))
      .add(Rec(1, SetIndicesPayload8{6, 1000}), Dev(215, "SetIndices( lpIndexBuf8_6, 1000 )"))
      .add(Rec(1, SetIndicesPayload8{6, 70000}), Dev(216, "SetIndices( lpIndexBuf8_6, 70000 )"))
      .add(Rec(1, GetIndicesPayload{}), Dev(217, "GetIndices( &pIndexData, &BaseVertexIndex )"))
      .add(Rec(1, CreatePixelShaderPayload{20, kBlock}), Dev(224, "CreatePixelShader( pFunction, &hPS_0x?? )"))
      .add(Rec(1, CreatePixelShaderPayload{300, kBlock}), Dev(225, "CreatePixelShader( pFunction, &hPS_0x?? )"))
      .add(Rec(1, SetPixelShaderPayload8{0x3}), Dev(227, "SetPixelShader( hPS_0x3 )"))
      .add(Rec(1, GetPixelShaderPayload{}), Dev(228, "GetPixelShader( &Handle )"))
      .add(Rec(1, DeletePixelShaderPayload{0x3}), Dev(229, "DeletePixelShader( hPS_0x3 )"))
      .add(Rec(1, SetPixelShaderConstantPayload{0, 1, kBlock}), Dev(230, "SetPixelShaderConstant( 0, pConstantData, 1 )"))
      .add(Rec(1, SetPixelShaderConstantPayload{300, 2, kBlock}), Dev(231, "SetPixelShaderConstant( 300, pConstantData, 2 )"))
      .add(Rec(1, GetPixelShaderConstantPayload{4, 2}), Dev(232, "GetPixelShaderConstant( 4, pConstantData, 2 )"))
      .add(Rec(1, GetPixelShaderFunctionPayload{0x3}), Dev(233, "GetPixelShaderFunction( hPS_0x3, pData, &SizeOfData )"))
      .add(Rec(1, AddRefPayload{}), Dev(17, "AddRef()"))
      .add(Rec(1, ReleasePayload{}), Dev(18, "Release()"))
      .add(Rec(1, QueryInterfacePayload{&IID_IDirect3DDevice8}),
           Dev(16, "QueryInterface({7385E5DF-8FE8-41D5-86B6-D7B48547B6CF} )"));
  // Two cases of SetVertexShader above differ by the lowest bit of the value. The odd 11 is a
  // shader handle and prints as ( 5 << 1) | 1; the even 0x142 is a vertex format, 0x002 (XYZ),
  // 0x040 (diffuse) and 0x100 (one texture). Release stands before QueryInterface, and the line of
  // the latter still names object 1, so a Release record does not take the device out of the
  // listing. The name given here becomes the last part of the test's name.
  return l.done("EveryDecodedCodePrintsItsLine");
}

// Codes that a Direct3D 8 device never writes: each ends the dump after the prefix.
std::vector<ListingCase> UndecodedCodes() {
  std::vector<ListingCase> cases;
  // Values below, between and above the decoded codes, up to the largest that 16 bits hold. The
  // last test of the file picks one by its index, so keep the order or adapt that index.
  const uint16_t codes[] = {0, 32, 44, 47, 234, 256, 300, 0xFFFF};
  for (uint16_t code : codes) {
    // Each code needs a stream of its own, since the first unknown code ends the listing and a
    // second one would not be reached.
    Listing l = DeviceListing();
    // Must be asked before the record is added: it is the position that the next record's code
    // will have, and the expected message contains it in hexadecimal.
    uint32_t at = l.nextCodePosition();
    // Raw writes a code for which there is no payload type, here with eight zero bytes after it.
    // The width of 3 is a minimum, so code 0 prints as "  0:" and 0xFFFF in full as "65535:". The
    // error line is added as text alone because no record belongs to it.
    l.add(Raw(1, code, std::vector<uint8_t>(8, 0)), Format("%3i: lpD3DDev8_1->Unknown command (filepos 0x%X)\n", code, at))
        .text("Error during stream playback\n");
    // The cases share one name, so they cannot be values of the parameterized suite below, where
    // GoogleTest wants unique names. Plain tests go through them instead.
    cases.push_back(l.done("UndecodedCode"));
  }
  return cases;
}

// The cases that run under the parameterized test, where each becomes a test of its own. The
// undecoded codes are left out and have their own tests at the end.
std::vector<ListingCase> DeviceCases() {
  // The case added below is short on purpose of its check: payloads of different kinds and lengths
  // alternate, among them one without arguments and two that carry a block of data. A decoder that
  // read a byte too many or too few would take the next code from the wrong place. Only the device
  // exists there, so the depth surface announces id 2.
  std::vector<ListingCase> cases = {EveryDecodedCode()};
  // A record after a fixed-size payload decodes from its own first byte.
  cases.push_back(DeviceListing()
                      .add(Rec(1, CreateDepthStencilSurfacePayload8{16, 16, 80, 0}),
                           Dev(86, "CreateDepthStencilSurface( 16, 16, D3D_D16, 0, &lpSurf8_2 )"))
                      .add(Rec(1, TestCooperativeLevelPayload{}), Dev(48, "TestCooperativeLevel()"))
                      .add(Rec(1, SetPixelShaderConstantPayload{300, 2, kBlock}),
                           Dev(231, "SetPixelShaderConstant( 300, pConstantData, 2 )"))
                      .add(Rec(1, SetTransformPayload{3, kBlock}), Dev(112, "SetTransform( 3, &Matrix )"))
                      .done("PayloadsAreConsumedExactly"));
  return cases;
}

// Needs no members: the case holds both the records and the expected text.
class Device8Listing : public testing::TestWithParam<ListingCase> {};

// The comparison is exact, so a change in spacing or punctuation of the listing fails here too.
TEST_P(Device8Listing, PrintsExactly) { ExpectListing(GetParam()); }

// The lambda replaces GoogleTest's running numbers with the case's name, as in
// Records/Device8Listing.PrintsExactly/PayloadsAreConsumedExactly. Such a name must be unique in
// the suite and consist of letters, digits and underscores, which a new case has to respect. The
// cases are built when the tests are registered, before the first test runs.
INSTANTIATE_TEST_SUITE_P(Records, Device8Listing, testing::ValuesIn(DeviceCases()),
                         [](const testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

// One process per code would be slow; the decoder is the same inside the test.
TEST(Device8Codes, UndecodedCodesEndTheDumpAfterThePrefix) {
  // Goes through the eight codes in one test. The failure can be told apart by the code at the
  // start of the expected line, since the case names are equal.
  for (const ListingCase& c : UndecodedCodes()) ExpectListingInProcess(c);
}

// Index 5 is code 256, the first that does not fit in one byte. One code is enough to show that
// the program itself prints the same ending as the decoder called inside the test.
TEST(Device8Codes, UndecodedCodeThroughTheProgram) { ExpectListing(UndecodedCodes()[5]); }

}  // namespace
