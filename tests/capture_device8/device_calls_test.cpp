// Every IDirect3DDevice8 method of a real Wine device, called by the test game through the
// capture library: what the game gets back, what the three streams and the error log hold.
#include <gtest/gtest.h>
#include <d3d8.h>

#include <algorithm>
#include <cstring>

#include "expected_records.h"
#include "game8_data.h"
#include "game_run.h"
#include "paired_game_runs.h"

using namespace game8;

namespace {

// Object ids in the game's creation order.
enum Id : uint32_t {
  // The ids count up from 1 and must follow the creation records that the functions below expect:
  // Cursor is 3, Texture 10, Processed 16. A resource added in the middle shifts every later id. 0
  // is left free, for it stands in the records for no object or a foreign one.
  D3D = 1, Device, Cursor, BackBuffer, Depth, Target, TargetDepth, Image, Screen,
  Texture, TargetTexture, Volume, Cube, Vertices, Indices, Processed,
};

// Copies count values as they lie in memory, so T must be a plain structure or number. Two RECTs
// give 32 bytes.
template <class T>
std::vector<uint8_t> BytesOf(const T* values, size_t count) {
  std::vector<uint8_t> b(sizeof(T) * count);
  std::memcpy(b.data(), values, b.size());
  return b;
}

std::vector<uint8_t> Slice(const std::vector<uint8_t>& b, size_t from, size_t n) {
  return std::vector<uint8_t>(b.begin() + from, b.begin() + from + n);
}

// Builds the records in call order. The gamma ramp's payload comes from seen, that is from what
// the game reported, not from a constant here.
void DeviceQueries(ExpectedRecords& e, const Observations& seen) {
  e.rec(Device, 48, "TestCooperativeLevel").rec(Device, 49, "GetAvailableTextureMem");
  e.rec(Device, 50, "ResourceManagerDiscardBytes").u32(0);
  e.rec(Device, 52, "GetDirect3D").rec(D3D, 18, "Release of GetDirect3D's reference");
  e.rec(Device, 53, "GetDeviceCaps").rec(Device, 54, "GetDisplayMode").rec(Device, 55, "GetCreationParameters");
  e.rec(Device, 64, "GetRasterStatus").rec(Device, 67, "GetGammaRamp");
  e.rec(Device, 66, "SetGammaRamp").u32(0).bytes(seen.hex("ramp"));
  e.rec(Device, 142, "ValidateDevice").rec(Device, 70, "GetInfo");
  e.rec(Device, 16, "QueryInterface device").guid(IID_IDirect3DDevice8).rec(Device, 18);
  e.rec(Device, 16, "QueryInterface unknown").guid(IID_IUnknown).rec(Device, 18);
  // A device is no texture: the query yields no reference, so unlike the two queries before it no
  // Release follows.
  e.rec(Device, 16, "QueryInterface texture").guid(IID_IDirect3DTexture8);
  e.rec(Device, 17, "AddRef").rec(Device, 18, "Release");
}

// Reset stands before the resources because Direct3D 8 refuses it while default-pool resources
// exist. The additional swap chain has no creation record: the error log lists that call as
// unimplemented.
void SwapChains(ExpectedRecords& e, const Observations& seen) {
  e.rec(Device, 62, "Reset").bytes(seen.hex("present"));
  e.rec(Device, 59, "CreateAdditionalSwapChain").bytes(seen.hex("present"));
  e.present(Device);
}

// Where a call hands out an object for the first time, a creation record follows and the object
// takes the next id; a getter that returns an object already known is followed only by the game's
// Release, code 18.
void Surfaces(ExpectedRecords& e) {
  e.rec(Device, 87, "CreateImageSurface cursor").u16(32).u16(32).u32(FormatA8R8G8B8).created(IID_IDirect3DSurface8);
  e.rec(Device, 56, "SetCursorProperties").u32(0).u32(0).u32(Cursor);
  e.rec(Device, 56, "SetCursorProperties foreign").u32(1).u32(1).u32(0);
  e.rec(Device, 57, "SetCursorPosition").u32(10).u32(20).u32(0);
  e.rec(Device, 58, "ShowCursor").u8(0);
  e.rec(Device, 96, "GetBackBuffer").u32(0).u8(0).created(IID_IDirect3DSurface8);
  e.rec(Device, 96, "GetBackBuffer again").u32(0).u8(0).rec(BackBuffer, 18);
  // No creation record here: the current render target is the back buffer, already known as id 4.
  e.rec(Device, 100, "GetRenderTarget").rec(BackBuffer, 18);
  e.rec(Device, 103, "GetDepthStencilSurface").created(IID_IDirect3DSurface8);
  // There is no back buffer 5, so neither a creation record nor a Release follows.
  e.rec(Device, 96, "GetBackBuffer missing").u32(5).u8(0);
  e.rec(Device, 85, "CreateRenderTarget").u16(64).u16(64).u32(FormatA8R8G8B8).u8(0).u8(1).created(IID_IDirect3DSurface8);
  e.rec(Device, 86, "CreateDepthStencilSurface").u16(64).u16(64).u32(FormatD24S8).u8(0).created(IID_IDirect3DSurface8);
  e.rec(Device, 87, "CreateImageSurface").u16(64).u16(64).u32(FormatA8R8G8B8).created(IID_IDirect3DSurface8);
  e.rec(Device, 99, "SetRenderTarget").u32(Target).u32(TargetDepth);
  e.rec(Device, 99, "SetRenderTarget foreign target").u32(0).u32(0);
  e.rec(Device, 99, "SetRenderTarget back").u32(BackBuffer).u32(Depth);
  e.rec(Device, 99, "SetRenderTarget foreign depth").u32(BackBuffer).u32(0);
  e.rec(Device, 99, "SetRenderTarget back again").u32(BackBuffer).u32(Depth);
  const RECT rects[2] = {{0, 0, 8, 8}, {16, 16, 32, 40}};
  const POINT points[2] = {{1, 2}, {30, 20}}, kept = {16, 16};
  e.rec(Device, 72, "CopyRects").u32(Target).u32(Image).u32(2).bytes(BytesOf(rects, 2)).bytes(BytesOf(points, 2));
  // No points: each rectangle keeps its place, recorded as its top-left corner.
  e.rec(Device, 72, "CopyRects no points").u32(Target).u32(Image).u32(1).bytes(BytesOf(rects + 1, 1)).bytes(BytesOf(&kept, 1));
  e.rec(Device, 72, "CopyRects whole").u32(Target).u32(Image).u32(0);
  e.rec(Device, 72, "CopyRects foreign source").u32(0).u32(Image).u32(0);
  e.rec(Device, 72, "CopyRects foreign destination").u32(Target).u32(0).u32(0);
  // GetFrontBuffer copies the whole screen into an A8R8G8B8 surface, which therefore needs the
  // size of the screen.
  e.rec(Device, 87, "CreateImageSurface screen").u16(ScreenWidth).u16(ScreenHeight).u32(FormatA8R8G8B8);
  e.created(IID_IDirect3DSurface8);
  e.rec(Device, 97, "GetFrontBuffer").u32(Screen).rec(Device, 97, "GetFrontBuffer foreign").u32(0);
  const RECT one = {0, 0, 1, 1};
  e.rec(Screen, 267, "LockRect").bytes(BytesOf(&one, 1)).u32(D3DLOCK_READONLY).rec(Screen, 268, "UnlockRect");
}

// The payload of the texture calls is size, level count, usage, format and pool, the last a single
// byte: 0 for default, 1 for managed. A creation record follows only if the call succeeds.
void Textures(ExpectedRecords& e) {
  // Usage 0 in the default pool: the record keeps the game's pool.
  e.rec(Device, 80, "CreateTexture").u16(16).u16(16).u8(1).u16(0).u32(FormatA8R8G8B8).u8(0).created(IID_IDirect3DTexture8);
  e.rec(Device, 80, "CreateTexture target").u16(16).u16(16).u8(1).u16(D3DUSAGE_RENDERTARGET).u32(FormatA8R8G8B8).u8(0);
  e.created(IID_IDirect3DTexture8);
  // 0x7FFFFFFF is no valid format, so the creation fails and uses up no id: Volume directly
  // follows TargetTexture, 12 after 11.
  e.rec(Device, 80, "CreateTexture refused").u16(16).u16(16).u8(1).u16(0).u32(0x7FFFFFFF).u8(1);
  e.rec(Device, 81, "CreateVolumeTexture").u16(8).u16(8).u16(4).u8(1).u16(0).u32(FormatA8R8G8B8).u8(1);
  e.created(IID_IDirect3DVolumeTexture8);
  e.rec(Device, 82, "CreateCubeTexture").u16(8).u8(1).u16(0).u32(FormatA8R8G8B8).u8(1).created(IID_IDirect3DCubeTexture8);
  e.rec(Texture, 269, "GetLevelDesc").u8(0).rec(Texture, 256, "GetDevice").rec(Device, 18, "Release of GetDevice's reference");
  e.rec(Device, 147, "SetTexture").u8(0).u32(Texture).rec(Device, 147, "SetTexture cube").u8(1).u32(Cube);
  // GetTexture hands back the intercepts that were set; the game releases them through these.
  e.rec(Device, 146, "GetTexture").u8(0);
  e.rec(Device, 147, "SetTexture got").u8(2).u32(Texture);
  e.rec(Device, 76, "UpdateTexture").u32(Texture).u32(TargetTexture);
  e.rec(Device, 76, "UpdateTexture got source").u32(Texture).u32(TargetTexture);
  e.rec(Device, 76, "UpdateTexture got destination").u32(Texture).u32(Texture);
  e.rec(Texture, 18, "Release of GetTexture's reference");
  e.rec(Device, 147, "SetTexture none").u8(2).u32(0);
  e.rec(Device, 147, "SetTexture volume").u8(4).u32(Volume);
  e.rec(Device, 146, "GetTexture cube").u8(1).rec(Device, 146, "GetTexture volume").u8(4);
  e.rec(Device, 147, "SetTexture got cube").u8(3).u32(Cube).rec(Device, 147, "SetTexture got volume").u8(5).u32(Volume);
  // Clears the stages that took the pointers from GetTexture, and stage 4. The texture on stage 0
  // and the cube on stage 1 stay bound for the draws, which matters in Finish.
  for (uint32_t stage = 3; stage <= 5; ++stage) e.rec(Device, 147, "SetTexture none").u8(stage).u32(0);
  e.rec(Cube, 18, "Release of GetTexture's reference").rec(Volume, 18, "Release of GetTexture's reference");
  e.rec(Device, 148, "GetTextureStageState").u8(0).u8(D3DTSS_COLOROP);
  e.rec(Device, 149, "SetTextureStageState").u8(0).u8(D3DTSS_COLOROP).u32(D3DTOP_MODULATE);
  e.rec(Device, 152, "SetPaletteEntries").u32(0).bytes(Pattern(1024, 1));
  e.rec(Device, 153, "GetPaletteEntries").u32(0).rec(Device, 154, "SetCurrentTexturePalette").u32(0);
  e.rec(Device, 155, "GetCurrentTexturePalette");
}

void States(ExpectedRecords& e, const Observations& seen) {
  e.rec(Device, 144, "SetRenderState").u8(D3DRS_LIGHTING).u32(0).rec(Device, 145, "GetRenderState").u8(D3DRS_LIGHTING);
  const std::vector<float> m = Floats(16, 1.0f);
  e.rec(Device, 112, "SetTransform view").u8(D3DTS_VIEW).bytes(BytesOf(m.data(), 16));
  // World matrices have their own code with the index in a byte: D3DTS_WORLDMATRIX(1) is 257 and
  // is recorded as 1. GetTransform and MultiplyTransform keep the full state number, 256 for the
  // first world matrix, in 16 bits.
  e.rec(Device, 113, "SetTransform world matrix 1").u8(1).bytes(BytesOf(m.data(), 16));
  e.rec(Device, 114, "GetTransform view").u16(D3DTS_VIEW);
  e.rec(Device, 115, "MultiplyTransform").u16(256).bytes(BytesOf(m.data(), 16));
  e.rec(Device, 114, "GetTransform world").u16(256);
  const D3DVIEWPORT8 viewport = {0, 0, 64, 64, 0.0f, 1.0f};
  e.rec(Device, 116, "SetViewport").bytes(BytesOf(&viewport, 1)).rec(Device, 117, "GetViewport");
  e.rec(Device, 118, "SetMaterial").bytes(BytesOf(Floats(17, 0.5f).data(), 17)).rec(Device, 119, "GetMaterial");
  e.rec(Device, 120, "SetLight").u16(3).bytes(seen.hex("light")).rec(Device, 121, "GetLight").u16(3);
  e.rec(Device, 122, "LightEnable").u16(3).u8(1).rec(Device, 123, "GetLightEnable").u16(3);
  e.rec(Device, 124, "SetClipPlane").u16(0).bytes(BytesOf(Floats(4, 2.0f).data(), 4)).rec(Device, 125, "GetClipPlane").u16(0);
  e.rec(Device, 126, "SetClipStatus").u32(0).u32(0xFFFFFFFF).rec(Device, 127, "GetClipStatus");
  // Only the values that the flags ask for are recorded. 7 is target, depth and stencil, so
  // colour, depth and stencil value follow; 1 is followed by the colour alone and 0 by nothing.
  e.rec(Device, 104, "Clear all").u32(0).u8(7).u32(ClearColor).f32(1.0f).u32(0);
  e.rec(Device, 104, "Clear nothing").u32(0).u8(0);
  const D3DRECT rects[2] = {{0, 0, 4, 4}, {8, 8, 16, 16}};
  e.rec(Device, 104, "Clear rects").u32(2).bytes(BytesOf(rects, 2)).u8(1).u32(ClearColor);
  // Rectangles the game did not give: Direct3D clears the viewport, the record has none.
  e.rec(Device, 104, "Clear null rects").u32(0).u8(1).u32(ClearColor);
}

// The recorded block has handle 1 and the created one handle 2, which the later payloads name. In
// the command stream these records stand before those of Surfaces, although the function comes
// later here.
void StateBlocks(ExpectedRecords& e) {
  e.rec(Device, 136, "BeginStateBlock").rec(Device, 144).u8(D3DRS_ZENABLE).u32(1).rec(Device, 137, "EndStateBlock");
  e.rec(Device, 141, "CreateStateBlock").u8(D3DSBT_ALL);
  e.rec(Device, 139, "CaptureStateBlock").u32(1).rec(Device, 138, "ApplyStateBlock").u32(2);
  e.rec(Device, 140, "DeleteStateBlock").u32(1).rec(Device, 140, "DeleteStateBlock").u32(2);
}

// The record of CreateVertexShader with both counts in the form they choose.
void VertexShader(ExpectedRecords& e, uint32_t declaration, uint32_t function, const std::string& label) {
  // Both counts share one width, picked by the larger: 3 and 255 go as bytes under code 176, 3 and
  // 256 as 16-bit numbers under 177. From 63356 on both take 32 bits under 178.
  uint32_t largest = declaration > function ? declaration : function;
  if (largest < 256) e.rec(Device, 176, label).u8(declaration).u8(function).u8(0);
  else if (largest < 63356) e.rec(Device, 177, label).u16(declaration).u16(function).u8(0);
  else e.rec(Device, 178, label).u32(declaration).u32(function).u8(0);
}

// Like VertexShader with a single count: 255 takes code 224, 256 takes 225 and 63356 takes 226.
void PixelShader(ExpectedRecords& e, uint32_t function, const std::string& label) {
  if (function < 256) e.rec(Device, 224, label).u8(function);
  else if (function < 63356) e.rec(Device, 225, label).u16(function);
  else e.rec(Device, 226, label).u32(function);
}

void Shaders(ExpectedRecords& e) {
  const std::vector<uint8_t> c = Pattern(300 * 16, 2);
  VertexShader(e, 3, 5, "CreateVertexShader");
  e.rec(Device, 179, "SetVertexShader").u32(1).rec(Device, 180, "GetVertexShader");
  e.rec(Device, 182, "SetVertexShaderConstant 0 4").u8(0).u8(4).bytes(Slice(c, 0, 64));
  // Start and count each fit a byte, so the short code 182 is used; 256 as either one needs code
  // 183 with 32-bit numbers.
  e.rec(Device, 182, "SetVertexShaderConstant 255 1").u8(255).u8(1).bytes(Slice(c, 0, 16));
  // No runtime reads registers from 256 up: their constants are recorded as zeros.
  e.rec(Device, 183, "SetVertexShaderConstant 256 1").u32(256).u32(1).zeros(16);
  e.rec(Device, 183, "SetVertexShaderConstant 0 256").u32(0).u32(256).bytes(Slice(c, 0, 4096));
  // Registers 250 to 255 are six of 16 bytes, so 96 bytes are kept; 256 to 259 are four more,
  // written as 64 bytes of zeros.
  e.rec(Device, 182, "SetVertexShaderConstant 250 10").u8(250).u8(10).bytes(Slice(c, 0, 96)).zeros(64);
  e.rec(Device, 184, "GetVertexShaderConstant").u32(0).u32(4);
  e.rec(Device, 185, "GetVertexShaderDeclaration").u32(1).rec(Device, 186, "GetVertexShaderFunction").u32(1);
  // SetVertexShader takes a vertex format or a shader handle in the same field. 0x142 is even,
  // while the handles expected here are odd.
  e.rec(Device, 179, "SetVertexShader fvf").u32(0x142).rec(Device, 180, "GetVertexShader");
  e.rec(Device, 181, "DeleteVertexShader").u32(1);
  // Handle 1's slot went to the end of the free list: the next shaders get 3, 5, 7 ...
  uint32_t handle = 3;
  for (uint32_t n : TokenBoundaries) {
    VertexShader(e, 3, n, "CreateVertexShader " + std::to_string(n) + " tokens");
    e.rec(Device, 181, "DeleteVertexShader").u32(handle);
    handle += 2;
  }
  // Pairs of declaration and function counts. 300 and 50 show that the larger one widens both: 50
  // is written in 16 bits too. The last pair has no function, so only its declaration reaches the
  // buffer stream.
  const std::pair<uint32_t, uint32_t> lengths[] = {{300, 50}, {13, 10}, {7, 5}, {3, 0}};
  for (auto counts : lengths) {
    VertexShader(e, counts.first, counts.second, "CreateVertexShader lengths");
    e.rec(Device, 181, "DeleteVertexShader").u32(handle);
    handle += 2;
  }
  PixelShader(e, 5, "CreatePixelShader");
  // Pixel shaders draw from the same run of handles as vertex shaders. handle keeps this value, so
  // the loop below adds 2 before each use, not after.
  const uint32_t ps = handle;
  e.rec(Device, 227, "SetPixelShader").u32(ps).rec(Device, 228, "GetPixelShader");
  e.rec(Device, 230, "SetPixelShaderConstant 0 2").u8(0).u8(2).bytes(Slice(c, 0, 32));
  e.rec(Device, 231, "SetPixelShaderConstant 0 256").u32(0).u32(256).bytes(Slice(c, 0, 4096));
  e.rec(Device, 232, "GetPixelShaderConstant").u8(0).u8(2).rec(Device, 233, "GetPixelShaderFunction").u32(ps);
  e.rec(Device, 227, "SetPixelShader none").u32(0).rec(Device, 229, "DeletePixelShader").u32(ps);
  for (uint32_t n : TokenBoundaries) {
    handle += 2;
    PixelShader(e, n, "CreatePixelShader " + std::to_string(n) + " tokens");
    e.rec(Device, 229, "DeletePixelShader").u32(handle);
  }
}

void Draws(ExpectedRecords& e) {
  // A position and a colour take 12 + 4 = 16 bytes a vertex. 65540 vertices leave room for the
  // draw that starts at 65536.
  e.rec(Device, 83, "CreateVertexBuffer").u32(65540 * 16).u16(0).u32(D3DFVF_XYZ | D3DFVF_DIFFUSE).u8(D3DPOOL_MANAGED);
  e.created(IID_IDirect3DVertexBuffer8);
  e.rec(Device, 84, "CreateIndexBuffer").u32(65540 * 2).u16(0).u32(FormatIndex16).u8(D3DPOOL_MANAGED);
  e.created(IID_IDirect3DIndexBuffer8);
  e.rec(Device, 83, "CreateVertexBuffer processed").u32(400).u16(0).u32(D3DFVF_XYZRHW | D3DFVF_DIFFUSE).u8(D3DPOOL_SYSTEMMEM);
  e.created(IID_IDirect3DVertexBuffer8);
  e.rec(Device, 179, "SetVertexShader xyz").u32(D3DFVF_XYZ | D3DFVF_DIFFUSE);
  // The stride picks the code: up to 255 a byte under 208, up to 65535 16 bits under 209, above
  // that 32 bits under 210. The calls with no buffer use 210 even for the strides 16 and 0.
  e.rec(Device, 208, "SetStreamSource 255").u8(0).u32(Vertices).u8(255);
  e.rec(Device, 209, "SetStreamSource 256").u8(0).u32(Vertices).u16(256);
  e.rec(Device, 209, "SetStreamSource 65535").u8(0).u32(Vertices).u16(65535);
  e.rec(Device, 210, "SetStreamSource 65536").u8(0).u32(Vertices).u32(65536);
  e.rec(Device, 210, "SetStreamSource none").u8(1).u32(0).u32(16);
  e.rec(Device, 208, "SetStreamSource").u8(0).u32(Vertices).u8(16);
  e.rec(Device, 211, "GetStreamSource").u8(0).rec(Vertices, 18).rec(Device, 211, "GetStreamSource empty").u8(1);
  e.rec(Device, 214, "SetIndices 255").u32(Indices).u8(255);
  e.rec(Device, 215, "SetIndices 256").u32(Indices).u16(256);
  e.rec(Device, 215, "SetIndices 65535").u32(Indices).u16(65535);
  e.rec(Device, 216, "SetIndices 65536").u32(Indices).u32(65536);
  // Unlike the stream source, a call without an index buffer keeps the narrow code; its base index
  // is recorded as 0.
  e.rec(Device, 214, "SetIndices none").u32(0).u8(0).rec(Device, 217, "GetIndices none");
  e.rec(Device, 214, "SetIndices").u32(Indices).u8(0);
  e.rec(Device, 217, "GetIndices").rec(Indices, 18);
  e.rec(Device, 68, "BeginScene");
  // Start and count are written in one width, set by the larger: 0 and 256 both take 16 bits under
  // 161, 65536 and 1 both take 32 bits under 162.
  e.rec(Device, 160, "DrawPrimitive 0 255").u8(D3DPT_POINTLIST).u8(0).u8(255);
  e.rec(Device, 161, "DrawPrimitive 0 256").u8(D3DPT_POINTLIST).u16(0).u16(256);
  e.rec(Device, 161, "DrawPrimitive 65535 1").u8(D3DPT_POINTLIST).u16(65535).u16(1);
  e.rec(Device, 162, "DrawPrimitive 65536 1").u8(D3DPT_POINTLIST).u32(65536).u32(1);
  // The same rule over four numbers: 300 vertices put the 100 triangles in 16 bits as well, and
  // the start index 65536 widens everything to 32.
  e.rec(Device, 163, "DrawIndexedPrimitive 255").u8(D3DPT_POINTLIST).u8(0).u8(255).u8(0).u8(255);
  e.rec(Device, 164, "DrawIndexedPrimitive 300 100").u8(D3DPT_TRIANGLELIST).u16(0).u16(300).u16(0).u16(100);
  e.rec(Device, 165, "DrawIndexedPrimitive 65536").u8(D3DPT_POINTLIST).u32(0).u32(1).u32(65536).u32(1);
  // The vertices themselves go to the buffer stream: 10 lines in a strip need 11 vertices, 10
  // points need 10 and a strip of 2 triangles needs 4. For the unknown type 0 the buffer stream
  // holds only zeros, 30 vertices' worth.
  e.rec(Device, 166, "DrawPrimitiveUP line strip").u8(D3DPT_LINESTRIP).u32(10).u16(UpStrideSmall);
  e.rec(Device, 166, "DrawPrimitiveUP points").u8(D3DPT_POINTLIST).u32(10).u16(UpStrideSmall);
  e.rec(Device, 166, "DrawPrimitiveUP triangle strip").u8(D3DPT_TRIANGLESTRIP).u32(2).u16(UpStrideLarge);
  e.rec(Device, 166, "DrawPrimitiveUP unknown type").u8(0).u32(10).u16(UpStrideSmall);
  e.rec(Device, 167, "DrawIndexedPrimitiveUP").rec(Device, 69, "EndScene");
  e.rec(Device, 169, "ProcessVertices").u16(0).u16(0).u16(4).u32(Processed).u32(0);
  e.rec(Device, 170, "ProcessVertices wide").u32(70000).u32(0).u32(1).u32(Processed).u32(0);
  // The foreign destination leaves no record.
  e.rec(Device, 171, "DrawRectPatch").rec(Device, 172, "DrawTriPatch").rec(Device, 173, "DeletePatch");
}

// Everything is unbound and released: a resource dies when the runtime lets it go, which for
// most is the game's release; the textures of the last draw the runtime keeps until the device
// dies, like the implicit surfaces. The device's destruction record follows them last.
void Finish(ExpectedRecords& e) {
  // Unbinding comes first: a resource still bound to the device could outlive the game's Release,
  // and its destruction record would then not follow directly.
  e.rec(Device, 210, "SetStreamSource unbind").u8(0).u32(0).u32(0);
  e.rec(Device, 214, "SetIndices unbind").u32(0).u8(0);
  e.rec(Device, 147, "SetTexture unbind").u8(0).u32(0).rec(Device, 147, "SetTexture unbind").u8(1).u32(0);
  const Id released[] = {Cursor, Target, TargetDepth, Image, Screen, Texture, TargetTexture,
                         Volume, Cube, Vertices, Indices, Processed};
  for (Id id : released) {
    e.rec(id, 18, "Release");
    // These two were on stages 0 and 1 during the draws; their destruction records come after the
    // device's Release instead.
    if (id != Texture && id != Cube) e.destroyed(id);
  }
  e.rec(BackBuffer, 18, "Release").rec(Depth, 18, "Release");
  e.rec(Device, 18, "device Release").destroyed(Texture).destroyed(Cube).destroyed(Depth).destroyed(BackBuffer);
  e.destroyed(Device);
  e.rec(D3D, 18, "Direct3D Release").destroyed(D3D);
}

using DeviceCalls = PairedGameRuns<GameRun>;

// Compares the game's reports with and without the capture, line by line; equal sizes are asserted
// first because the loop indexes both. Values that differ between the runs, such as "#GetIndices
// none base", are checked one by one in the next test.
TEST_F(DeviceCalls, GameSeesWhatTheRealDeviceReturns) {
  std::vector<std::string> throughCapture = captured->observations().compared();
  std::vector<std::string> real = direct->observations().compared();
  ASSERT_EQ(throughCapture.size(), real.size());
  for (size_t i = 0; i < real.size(); ++i) EXPECT_EQ(throughCapture[i], real[i]) << "line " << i;
}

TEST_F(DeviceCalls, DeviceAnswersForItselfWhereItMust) {
  Observations seen = captured->observations();
  // A failed getter leaves the game's pointer as the runtime does (it writes null); a
  // resource's GetDevice reference is one on the intercept; a destination that is no intercept
  // fails the call without the runtime.
  EXPECT_EQ(seen.value("#GetBackBuffer missing untouched"), direct->observations().value("#GetBackBuffer missing untouched"));
  EXPECT_EQ(seen.value("#GetBackBuffer missing untouched"), "0");
  EXPECT_EQ(seen.value("#texture GetDevice Release"), "1");
  // A Usage 0 texture lies in the pool that the game asked for.
  EXPECT_EQ(seen.value("#texture pool"), "0");
  EXPECT_EQ(direct->observations().value("#texture pool"), "0");
  // Without an index buffer the base index reaches the runtime as 0.
  EXPECT_EQ(seen.value("#GetIndices none base"), "0");
  EXPECT_EQ(direct->observations().value("#GetIndices none base"), "100");
  EXPECT_EQ(seen.value("#ProcessVertices foreign"), "80004005");
  EXPECT_EQ(seen.value("GetDirect3D same"), "1");
  EXPECT_EQ(seen.value("QueryInterface same"), "1");
  // A count of 2 after AddRef and 1 after Release shows that the game's own reference was the only
  // one at that point.
  EXPECT_EQ(seen.value("AddRef"), "2");
  EXPECT_EQ(seen.value("Release"), "1");
  EXPECT_EQ(seen.value("device Release"), "0");
}

TEST_F(DeviceCalls, CommandStreamHoldsEveryCallWithItsPayload) {
  std::vector<uint8_t> stream;
  ASSERT_TRUE(captured->readStream("comstream.rbq", &stream));
  size_t at = FindCreationRecord(stream, IID_IDirect3DDevice8);
  ASSERT_NE(at, std::string::npos);
  Observations seen = captured->observations();
  ExpectedRecords e;
  e.deviceCreated(IID_IDirect3DDevice8);
  // The helpers must stand in the order of the game's calls, not of their definitions, because
  // match walks the stream forward from at.
  DeviceQueries(e, seen);
  SwapChains(e, seen);
  StateBlocks(e);
  Surfaces(e);
  Textures(e);
  States(e, seen);
  Shaders(e);
  Draws(e);
  Finish(e);
  // match returns an empty text on success and leaves at behind the last matched record, so the
  // second check finds any surplus records.
  EXPECT_EQ(e.match(stream, &at), "");
  EXPECT_EQ(at, stream.size()) << "records after the expected ones: " << HexBytes(stream, at, 64);
}

TEST_F(DeviceCalls, DeviceEndFlushesTheStreamsBeforeItsDestructionRecord) {
  std::vector<uint8_t> commands, flushedCommands, buffers, flushedBuffers;
  ASSERT_TRUE(captured->readStream("comstream.rbq", &commands));
  ASSERT_TRUE(captured->readStream("comstream_at_device_end.rbq", &flushedCommands));
  ASSERT_TRUE(captured->readStream("bufstream.rbq", &buffers));
  ASSERT_TRUE(captured->readStream("bufstream_at_device_end.rbq", &flushedBuffers));
  // Everything up to the device's destruction record was on disk when the device was gone.
  ExpectedRecords tail;
  tail.destroyed(Device).rec(D3D, 18).destroyed(D3D);
  // The three records of tail: 10 bytes for each destruction and 6 for the Release, 26 in all.
  const size_t tailBytes = 10 + 6 + 10;
  ASSERT_GT(commands.size(), tailBytes);
  size_t at = commands.size() - tailBytes;
  EXPECT_EQ(tail.match(commands, &at), "");
  EXPECT_EQ(flushedCommands.size(), commands.size() - tailBytes);
  EXPECT_TRUE(std::equal(flushedCommands.begin(), flushedCommands.end(), commands.begin()));
  EXPECT_EQ(flushedBuffers.size(), buffers.size());
  EXPECT_TRUE(flushedBuffers == buffers);
}

TEST_F(DeviceCalls, BufferStreamHoldsDeclaredTokensAndDrawnVertices) {
  std::vector<uint8_t> stream;
  ASSERT_TRUE(captured->readStream("bufstream.rbq", &stream));
  const std::vector<uint8_t> decl = AsBytes(Declaration(3));
  // The tokens follow the creations in Shaders, in the same order; deleting a shader takes nothing
  // back out of the stream.
  std::vector<uint8_t> expected = Concat({decl, AsBytes(VertexShaderFunction(5))});
  for (uint32_t n : TokenBoundaries) expected = Concat({expected, decl, AsBytes(VertexShaderFunction(n))});
  expected = Concat({expected, AsBytes(Declaration(300)), AsBytes(VertexShaderFunction(50)), AsBytes(Declaration13()),
                     AsBytes(Function10()), AsBytes(DeclarationWithExtension()), AsBytes(VertexShaderFunction(5)),
                     decl, AsBytes(PixelShaderFunction(5))});
  for (uint32_t n : TokenBoundaries) expected = Concat({expected, AsBytes(PixelShaderFunction(n))});
  // User-pointer blocks: the vertices Direct3D draws, then zeros up to the block's size.
  expected = Concat({expected, Pattern(11 * UpStrideSmall, 3), std::vector<uint8_t>(10 * UpStrideSmall, 0),
                     Pattern(10 * UpStrideSmall, 4), Pattern(4 * UpStrideLarge, 5),
                     std::vector<uint8_t>(4 * UpStrideLarge, 0), std::vector<uint8_t>(30 * UpStrideSmall, 0)});
  // Asserting the size first keeps the loop inside both vectors, and asserting each byte stops at
  // the first difference instead of reporting every later one.
  ASSERT_EQ(stream.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(stream[i], expected[i]) << "buffer stream byte " << i;
}

TEST_F(DeviceCalls, ErrorLogNamesFailedTranslationsAndUnimplementedCalls) {
  // The whole file has to match, line ends and order included, and the lines come in the order of
  // the game's calls. The function names are the log's own: foreign surfaces in CopyRects appear
  // under SetSourceSurface, DrawTriPatch under DeleteTriPatch.
  EXPECT_EQ(captured->readFile("rbq_errors.txt"),
            "D3D8Dev::GetInfo: Unimplemented\r\n"
            "D3D8Dev::CreateAdditionalSwapChain: Unimplemented\r\n"
            "D3DDev8::SetCursorProperties: Unable to getRes of pCursorBitmap\r\n"
            "D3D8Dev::SetRenderTarget: Unable to QueryInterface of pRenderTarget\r\n"
            "D3D8Dev::SetRenderTarget: Unable to QueryInterface of pNewZStencil\r\n"
            "D3D8Dev::SetSourceSurface: Unable to QueryInterface of pSourceSurface\r\n"
            "D3D8Dev::SetSourceSurface: Unable to QueryInterface of pDestinationSurface\r\n"
            "D3D8Dev::GetFrontBuffer: Unable to QueryInterface of pDestSurface\r\n"
            "D3D8Dev::DrawIndexedPrimitiveUP: Unimplemented\r\n"
            "D3D8Dev::ProcessVertices: Unable to QueryInterface of VertexBuffer\r\n"
            "D3D8Dev::DrawRectPatch: Unimplemented\r\n"
            "D3D8Dev::DeleteTriPatch: Unimplemented\r\n"
            "D3D8Dev::DeletePatch: Unimplemented\r\n");
}

}  // namespace
