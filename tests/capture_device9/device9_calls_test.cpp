// Every IDirect3DDevice9 method of a real Wine device, called by the test game through the
// capture library: what the game gets back, what the three streams and the error log hold,
// and the device's lifetime to its last release.
#include <gtest/gtest.h>
#include <d3d9.h>

#include <algorithm>
#include <cstring>

#include "expected_records.h"
#include "game9_data.h"
#include "game9_run.h"
#include "paired_game_runs.h"

using namespace game9;

namespace {

// Object ids in the game's creation order.
enum Id : uint32_t {
  // Ids count up from D3D = 1, one for each creation record, and are not reused: the state blocks
  // 3 and 4 are destroyed early, yet Cursor still gets 5. A refused creation takes no id. Adding,
  // moving or dropping a creation in the game shifts the names after it.
  D3D = 1, Device, RecordedBlock, AllBlock,
  Cursor, BackBuffer, Depth, Target, TargetDepth, Image, Screen,
  Texture, SourceTexture, DestinationTexture, Volume, Cube,
  // Each + 4 leaves room for the shaders made in a loop over TokenBoundaries, one id apiece:
  // padded vertex shaders 19 to 22, PixelShader 23, padded pixel shaders 24 to 27, Vertices 28.
  // Both must equal the number of entries in TokenBoundaries.
  Declaration, VertexShader, FirstPaddedVertexShader, PixelShader = FirstPaddedVertexShader + 4,
  FirstPaddedPixelShader, Vertices = FirstPaddedPixelShader + 4, Indices, Processed,
};

// Copies the values as they lie in memory, so T must be a plain struct or number without padding.
// One RECT gives 16 bytes, eight ints give 32.
template <class T>
std::vector<uint8_t> BytesOf(const T* values, size_t count) {
  std::vector<uint8_t> b(sizeof(T) * count);
  std::memcpy(b.data(), values, b.size());
  return b;
}

// Nothing checks the range: from + n must not exceed b.size().
std::vector<uint8_t> Slice(const std::vector<uint8_t>& b, size_t from, size_t n) {
  return std::vector<uint8_t>(b.begin() + from, b.begin() + from + n);
}

// What a record holds where the game passed a null rectangle or point: every byte 0xFF, in the
// same width as a real RECT (16) or POINT (8), so the fields behind it keep their place.
const std::vector<uint8_t> NullRect(16, 0xFF), NullPoint(8, 0xFF);

// Like the builders below, appends the records of one stretch of the game's calls to `e`.
// CommandStreamHoldsEveryCallWithItsPayload runs them in the game's order, and the records must
// follow each other without a gap. Bytes known only at run time, here the gamma ramp, come from
// what the game wrote down in `seen`.
void DeviceQueries(ExpectedRecords& e, const Observations& seen) {
  e.rec(Device, 48, "TestCooperativeLevel").rec(Device, 49, "GetAvailableTextureMem");
  e.rec(Device, 51, "EvictManagedResources");
  // The game gives the reference back through the Direct3D intercept, so the release is recorded
  // under D3D and not under Device.
  e.rec(Device, 52, "GetDirect3D").rec(D3D, 18, "Release of GetDirect3D's reference");
  // GetDirect3D with a null out-pointer hands out nothing and leaves no record.
  e.rec(Device, 53, "GetDeviceCaps").rec(Device, 54, "GetDisplayMode").u32(0).rec(Device, 55, "GetCreationParameters");
  e.rec(Device, 64, "GetRasterStatus").u32(0).rec(Device, 65, "SetDialogBoxMode").u8(0);
  e.rec(Device, 67, "GetGammaRamp").u32(0).rec(Device, 66, "SetGammaRamp").u32(0).u32(0).bytes(seen.hex("ramp"));
  e.rec(Device, 142, "ValidateDevice").rec(Device, 61, "GetNumberOfSwapChains");
  e.rec(Device, 130, "SetSoftwareVertexProcessing").u8(1).rec(Device, 131, "GetSoftwareVertexProcessing");
  e.rec(Device, 132, "SetNPatchMode").f32(0.0f).rec(Device, 133, "GetNPatchMode");
  // CreateQuery and the query's own calls leave nothing.
  e.rec(Device, 16, "QueryInterface device").guid(IID_IDirect3DDevice9).rec(Device, 18);
  // A successful query for the device hands out the device intercept itself, hence the Release
  // recorded on Device.
  e.rec(Device, 16, "QueryInterface unknown").guid(IID_IUnknown).rec(Device, 18);
  // The requested interface is recorded although the device does not offer it. No reference is
  // handed out, so no Release follows.
  e.rec(Device, 16, "QueryInterface texture").guid(IID_IDirect3DTexture9);
  e.rec(Device, 17, "AddRef").rec(Device, 18, "Release");
}

// Reset and CreateAdditionalSwapChain carry the same present parameters, as the game reported
// them. No creation record follows either swap chain call, so swap chains take no id and the next
// object is RecordedBlock.
void SwapChains(ExpectedRecords& e, const Observations& seen) {
  e.rec(Device, 62, "Reset").bytes(seen.hex("present"));
  e.rec(Device, 59, "CreateAdditionalSwapChain").bytes(seen.hex("present"));
  e.rec(Device, 60, "GetSwapChain");
  e.present(Device);
}

// A block's creation record comes after the EndStateBlock or CreateStateBlock record that made it.
// A state set while recording leaves its usual record between Begin and End.
void StateBlocks(ExpectedRecords& e) {
  // Without a BeginStateBlock the call fails. The record is written all the same, but with no
  // creation record, so RecordedBlock is still 3.
  e.rec(Device, 137, "EndStateBlock unbegun, nothing wrapped");
  e.rec(Device, 136, "BeginStateBlock").rec(Device, 144).u8(D3DRS_ZENABLE).u32(1);
  e.rec(Device, 137, "EndStateBlock").created(IID_IDirect3DStateBlock9);
  e.rec(Device, 141, "CreateStateBlock").u8(D3DSBT_ALL).created(IID_IDirect3DStateBlock9);
  e.rec(RecordedBlock, 18).destroyed(RecordedBlock).rec(AllBlock, 18).destroyed(AllBlock);
}

// Shows how surfaces appear as arguments: an intercept as its id, a foreign surface (one that is
// no intercept) as 0. A getter adds a creation record only the first time it meets a surface.
void Surfaces(ExpectedRecords& e) {
  e.rec(Device, 88, "CreateOffscreenPlainSurface cursor").u16(32).u16(32).u32(FormatA8R8G8B8).u8(D3DPOOL_SCRATCH);
  e.created(IID_IDirect3DSurface9);
  e.rec(Device, 56, "SetCursorProperties").u32(0).u32(0).u32(Cursor);
  e.rec(Device, 56, "SetCursorProperties foreign").u32(1).u32(1).u32(0);
  // Negative coordinates are stored as 32-bit two's complement: -10 becomes 0xFFFFFFF6.
  e.rec(Device, 57, "SetCursorPosition").u32(static_cast<uint32_t>(-10)).u32(20).u32(0);
  e.rec(Device, 58, "ShowCursor").u8(0);
  e.rec(Device, 96, "GetBackBuffer").u32(0).u32(0).u8(0).created(IID_IDirect3DSurface9);
  // The back buffer already has its intercept, so there is no second creation record, just the
  // release of the new reference. GetRenderTarget below finds the same surface, because the back
  // buffer is the bound target.
  e.rec(Device, 96, "GetBackBuffer again").u32(0).u32(0).u8(0).rec(BackBuffer, 18);
  e.rec(Device, 100, "GetRenderTarget").u8(0).rec(BackBuffer, 18);
  e.rec(Device, 103, "GetDepthStencilSurface").created(IID_IDirect3DSurface9);
  // Back buffer 5 does not exist: the call is recorded with its arguments, and there is neither a
  // creation nor a release.
  e.rec(Device, 96, "GetBackBuffer missing").u32(0).u32(5).u8(0);
  e.rec(Device, 85, "CreateRenderTarget").u16(64).u16(64).u32(FormatA8R8G8B8).u8(0).u8(0).u8(1);
  e.created(IID_IDirect3DSurface9);
  e.rec(Device, 86, "CreateDepthStencilSurface").u16(64).u16(64).u32(FormatD24S8).u8(0).u8(0).u8(0);
  e.created(IID_IDirect3DSurface9);
  e.rec(Device, 88, "CreateOffscreenPlainSurface").u16(64).u16(64).u32(FormatA8R8G8B8).u8(D3DPOOL_SYSTEMMEM);
  e.created(IID_IDirect3DSurface9);
  // The runtime refuses this format, so no creation record follows and the next surface, Screen,
  // gets id 11.
  e.rec(Device, 88, "CreateOffscreenPlainSurface refused").u16(64).u16(64).u32(0x7FFFFFFF).u8(D3DPOOL_SYSTEMMEM);
  e.rec(Device, 99, "SetRenderTarget").u8(0).u32(Target).rec(Device, 101, "SetDepthStencilSurface").u32(TargetDepth);
  e.rec(Device, 99, "SetRenderTarget foreign").u8(0).u32(0).rec(Device, 101, "SetDepthStencilSurface foreign").u32(0);
  // The back buffer and its depth surface are bound again, because the later clears and draws go
  // to whatever is bound here.
  e.rec(Device, 99, "SetRenderTarget back").u8(0).u32(BackBuffer).rec(Device, 101).u32(Depth);
  const RECT source = {0, 0, 16, 8}, destination = {8, 8, 40, 24};
  const POINT point = {3, 5};
  // Source id, 16 bytes of source rectangle, destination id, 16 bytes of destination rectangle,
  // then the filter in one byte. This record runs on into the next line.
  e.rec(Device, 73, "StretchRect").u32(Target).bytes(BytesOf(&source, 1)).u32(BackBuffer);
  e.bytes(BytesOf(&destination, 1)).u8(D3DTEXF_LINEAR);
  e.rec(Device, 73, "StretchRect whole").u32(Target).bytes(NullRect).u32(BackBuffer).bytes(NullRect).u8(0);
  e.rec(Device, 73, "StretchRect foreign").u32(0).bytes(NullRect).u32(BackBuffer).bytes(NullRect).u8(0);
  // UpdateSurface takes a point for its destination, not a rectangle, so 8 bytes follow the
  // destination id instead of 16.
  e.rec(Device, 75, "UpdateSurface").u32(Image).bytes(BytesOf(&source, 1)).u32(Target).bytes(BytesOf(&point, 1));
  e.rec(Device, 75, "UpdateSurface whole").u32(Image).bytes(NullRect).u32(Target).bytes(NullPoint);
  e.rec(Device, 75, "UpdateSurface foreign").u32(Image).bytes(NullRect).u32(0).bytes(NullPoint);
  e.rec(Device, 102, "GetRenderTargetData").u32(Target).u32(Image);
  e.rec(Device, 102, "GetRenderTargetData foreign").u32(0).u32(Image);
  // ColorFill records only that it was called. Neither the surface nor the colour is in the
  // stream, so both calls look alike here and differ only in the error log.
  e.rec(Device, 74, "ColorFill").rec(Device, 74, "ColorFill foreign");
  e.rec(Device, 88, "CreateOffscreenPlainSurface screen").u16(ScreenWidth).u16(ScreenHeight).u32(FormatA8R8G8B8);
  e.u8(D3DPOOL_SYSTEMMEM).created(IID_IDirect3DSurface9);
  const RECT one = {0, 0, 1, 1};
  // Calls on a surface are recorded under the surface's own id, not the device's.
  e.rec(Screen, 267, "LockRect").bytes(BytesOf(&one, 1)).u32(D3DLOCK_READONLY).rec(Screen, 268, "UnlockRect");
  e.rec(Device, 98, "GetFrontBufferData").u32(0).u32(Screen);
  e.rec(Device, 98, "GetFrontBufferData foreign").u32(0).u32(0);
}

// The creation records hold width, height, levels, usage, format and pool, in that order. A volume
// adds its depth after the height, and a cube has a single edge length.
void Textures(ExpectedRecords& e) {
  e.rec(Device, 80, "CreateTexture").u16(16).u16(16).u8(1).u16(0).u32(FormatA8R8G8B8).u8(D3DPOOL_MANAGED);
  e.created(IID_IDirect3DTexture9);
  e.rec(Device, 80, "CreateTexture source").u16(16).u16(16).u8(1).u16(0).u32(FormatA8R8G8B8).u8(D3DPOOL_SYSTEMMEM);
  e.created(IID_IDirect3DTexture9);
  e.rec(Device, 80, "CreateTexture destination").u16(16).u16(16).u8(1).u16(0).u32(FormatA8R8G8B8).u8(D3DPOOL_DEFAULT);
  e.created(IID_IDirect3DTexture9);
  // Refused for its format: no creation record, so Volume follows DestinationTexture directly as
  // id 15.
  e.rec(Device, 80, "CreateTexture refused").u16(16).u16(16).u8(1).u16(0).u32(0x7FFFFFFF).u8(D3DPOOL_MANAGED);
  e.rec(Device, 81, "CreateVolumeTexture").u16(8).u16(8).u16(4).u8(1).u16(0).u32(FormatA8R8G8B8).u8(D3DPOOL_MANAGED);
  e.created(IID_IDirect3DVolumeTexture9);
  e.rec(Device, 82, "CreateCubeTexture").u16(8).u8(1).u16(0).u32(FormatA8R8G8B8).u8(D3DPOOL_MANAGED);
  e.created(IID_IDirect3DCubeTexture9);
  e.rec(Texture, 256, "GetDevice").rec(Device, 18, "Release of GetDevice's reference");
  e.rec(Device, 147, "SetTexture").u8(0).u32(Texture).rec(Device, 147, "SetTexture cube").u8(1).u32(Cube);
  // Samplers from 256 up keep their low byte.
  e.rec(Device, 147, "SetTexture vertex sampler").u8(D3DVERTEXTEXTURESAMPLER1 & 0xFF).u32(Volume);
  // GetTexture hands back the intercept that was set; the game releases it through that.
  e.rec(Device, 146, "GetTexture").u8(0).rec(Device, 147, "SetTexture got").u8(2).u32(Texture);
  // The two calls labelled "got" pass the pointer GetTexture returned. They must record the id of
  // Texture, which shows that the game received the known intercept and not a new object.
  e.rec(Device, 76, "UpdateTexture").u32(SourceTexture).u32(DestinationTexture);
  e.rec(Device, 76, "UpdateTexture got source").u32(Texture).u32(DestinationTexture);
  e.rec(Device, 76, "UpdateTexture got destination").u32(SourceTexture).u32(Texture);
  e.rec(Texture, 18, "Release of GetTexture's reference");
  e.rec(Device, 147, "SetTexture none").u8(2).u32(0);
  e.rec(Device, 148, "GetTextureStageState").u8(0).u8(D3DTSS_COLOROP);
  e.rec(Device, 149, "SetTextureStageState").u8(0).u8(D3DTSS_COLOROP).u32(D3DTOP_MODULATE);
  e.rec(Device, 150, "GetSamplerState").u8(0).u8(D3DSAMP_MAGFILTER);
  e.rec(Device, 151, "SetSamplerState").u8(0).u8(D3DSAMP_MAGFILTER).u32(D3DTEXF_LINEAR);
  // D3DVERTEXTEXTURESAMPLER0 is 257, so the record holds 1, the same byte as pixel sampler 1 would
  // leave. The value is on the next line and belongs to this record.
  e.rec(Device, 151, "SetSamplerState vertex sampler").u8(D3DVERTEXTEXTURESAMPLER0 & 0xFF).u8(D3DSAMP_MINFILTER);
  e.u32(D3DTEXF_POINT);
  // 256 palette entries of 4 bytes each make the 1024 bytes.
  e.rec(Device, 152, "SetPaletteEntries").u32(0).bytes(Pattern(1024, 1));
  e.rec(Device, 153, "GetPaletteEntries").u32(0).rec(Device, 154, "SetCurrentTexturePalette").u32(0);
  e.rec(Device, 155, "GetCurrentTexturePalette");
}

// The width of an index depends on the call: a render state takes one byte, while lights, clip
// planes and the transforms of GetTransform and MultiplyTransform take two.
void States(ExpectedRecords& e, const Observations& seen) {
  e.rec(Device, 144, "SetRenderState").u8(D3DRS_LIGHTING).u32(0).rec(Device, 145, "GetRenderState").u8(D3DRS_LIGHTING);
  const std::vector<uint8_t> m = BytesOf(Floats(16, 1.0f).data(), 16);
  e.rec(Device, 112, "SetTransform view").u8(D3DTS_VIEW).bytes(m);
  // World matrices have a code of their own and are stored by index: D3DTS_WORLDMATRIX(1) is 257
  // and appears as 1. The view matrix above keeps its plain D3DTS value under code 112.
  e.rec(Device, 113, "SetTransform world matrix 1").u8(1).bytes(m);
  // Reading has one code for all transforms, with the full D3DTS value in two bytes, so the world
  // matrix is 256 here and not index 0.
  e.rec(Device, 114, "GetTransform view").u16(D3DTS_VIEW);
  e.rec(Device, 115, "MultiplyTransform").u16(256).bytes(m).rec(Device, 114, "GetTransform world").u16(256);
  const D3DVIEWPORT9 viewport = {0, 0, 64, 64, 0.0f, 1.0f};
  e.rec(Device, 116, "SetViewport").bytes(BytesOf(&viewport, 1)).rec(Device, 117, "GetViewport");
  // 17 floats: four colours of four components each, and the power.
  e.rec(Device, 118, "SetMaterial").bytes(BytesOf(Floats(17, 0.5f).data(), 17)).rec(Device, 119, "GetMaterial");
  e.rec(Device, 120, "SetLight").u16(3).bytes(seen.hex("light")).rec(Device, 121, "GetLight").u16(3);
  e.rec(Device, 122, "LightEnable").u16(3).u8(1).rec(Device, 123, "GetLightEnable").u16(3);
  e.rec(Device, 124, "SetClipPlane").u16(0).bytes(BytesOf(Floats(4, 2.0f).data(), 4)).rec(Device, 125).u16(0);
  e.rec(Device, 126, "SetClipStatus").u32(0).u32(0xFFFFFFFF).rec(Device, 127, "GetClipStatus");
  const RECT scissor = {1, 2, 30, 40};
  e.rec(Device, 128, "SetScissorRect").bytes(BytesOf(&scissor, 1)).rec(Device, 129, "GetScissorRect");
  e.rec(Device, 196, "SetFVF").u32(D3DFVF_XYZ | D3DFVF_DIFFUSE).rec(Device, 197, "GetFVF");
  // After the rectangle count and the flags come only the values the flags ask for. 7 is target,
  // depth and stencil, so colour, depth and stencil value follow; flags 0 leave nothing after
  // them.
  e.rec(Device, 104, "Clear all").u32(0).u8(7).u32(ClearColor).f32(1.0f).u32(0);
  e.rec(Device, 104, "Clear nothing").u32(0).u8(0);
  const D3DRECT rects[2] = {{0, 0, 4, 4}, {8, 8, 16, 16}};
  // The rectangles stand between the count and the flags: 2, then 2 * 16 bytes, then flags 1 and
  // the colour alone.
  e.rec(Device, 104, "Clear rects").u32(2).bytes(BytesOf(rects, 2)).u8(1).u32(ClearColor);
  // Rectangles the game did not give: Direct3D clears the viewport, the record has none.
  e.rec(Device, 104, "Clear null rects").u32(0).u8(1).u32(ClearColor);
}

// CreateVertexShader and CreatePixelShader in the form their token count chooses.
void ShaderCreation(ExpectedRecords& e, uint16_t firstCode, uint32_t tokens, const std::string& label) {
  // The three forms have consecutive codes. With firstCode 176, 8 tokens give code 176 and a
  // one-byte count, 300 tokens give code 177 and a two-byte count. The tokens themselves are in
  // the buffer stream, not in this record.
  if (tokens < 256) e.rec(Device, firstCode, label).u8(tokens);
  else if (tokens < 63356) e.rec(Device, firstCode + 1, label).u16(tokens);
  else e.rec(Device, firstCode + 2, label).u32(tokens);
}

// Each Set record has the start register, the register count and 16 bytes for each register. The
// Get records have the two numbers alone, since what the runtime returns is not recorded.
void ShaderConstants(ExpectedRecords& e) {
  // Four float registers of 16 bytes; the game's pattern is longer than what is set.
  const std::vector<uint8_t> f = Slice(Pattern(16 * 16, 2), 0, 64);
  const int ints[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const BOOL bools[3] = {TRUE, FALSE, TRUE};
  e.rec(Device, 187, "SetVertexShaderConstantF").u32(2).u32(4).bytes(f);
  e.rec(Device, 190, "GetVertexShaderConstantF").u32(2).u32(4);
  // A count of zero still leaves a record, with its start register and no data behind it.
  e.rec(Device, 187, "SetVertexShaderConstantF none").u32(0).u32(0);
  e.rec(Device, 189, "SetVertexShaderConstantI").u32(1).u32(2).bytes(BytesOf(ints, 8));
  e.rec(Device, 192, "GetVertexShaderConstantI").u32(1).u32(2);
  // 16 bytes a register: the game's BOOLs, then filler.
  e.rec(Device, 188, "SetVertexShaderConstantB").u32(5).u32(3).bytes(BytesOf(bools, 3)).zeros(36);
  e.rec(Device, 191, "GetVertexShaderConstantB").u32(5).u32(3);
  e.rec(Device, 234, "SetPixelShaderConstantF").u32(1).u32(4).bytes(f);
  e.rec(Device, 237, "GetPixelShaderConstantF").u32(1).u32(4);
  e.rec(Device, 234, "SetPixelShaderConstantF none").u32(7).u32(0);
  e.rec(Device, 236, "SetPixelShaderConstantI").u32(0).u32(2).bytes(BytesOf(ints, 8));
  e.rec(Device, 239, "GetPixelShaderConstantI").u32(0).u32(2);
  // Two BOOLs are 8 bytes, and 24 zeros fill them up to two registers of 16.
  e.rec(Device, 235, "SetPixelShaderConstantB").u32(2).u32(2).bytes(BytesOf(bools, 2)).zeros(24);
  e.rec(Device, 238, "GetPixelShaderConstantB").u32(2).u32(2);
}

void Shaders(ExpectedRecords& e) {
  // Only the element count is here. The elements open the buffer stream, where
  // BufferStreamHoldsTokensElementsAndDrawnVertices checks them.
  e.rec(Device, 193, "CreateVertexDeclaration").u32(4).created(IID_IDirect3DVertexDeclaration9);
  e.rec(Device, 194, "SetVertexDeclaration").u32(Declaration).rec(Device, 195, "GetVertexDeclaration");
  e.rec(Declaration, 18, "Release of the getter's reference");
  ShaderCreation(e, 176, 8, "CreateVertexShader");
  e.created(IID_IDirect3DVertexShader9);
  // Counted by hand in step with the loop. Each padded shader is released at once and, never
  // having been bound, dies at that release, but its id stays used.
  uint32_t id = FirstPaddedVertexShader;
  for (uint32_t n : TokenBoundaries) {
    ShaderCreation(e, 176, n, "CreateVertexShader " + std::to_string(n) + " tokens");
    e.created(IID_IDirect3DVertexShader9).rec(id, 18).destroyed(id);
    ++id;
  }
  // Neither call yields a shader, so no creation record and no id. The end-only function still
  // adds its single token to the buffer stream; the null one adds nothing.
  e.rec(Device, 176, "CreateVertexShader end only").u8(1).rec(Device, 176, "CreateVertexShader null").u8(0);
  // The binding's references are unrecorded: the game's release, the getter and the rebinds
  // leave only their own records.
  e.rec(Device, 179, "SetVertexShader").u32(VertexShader).rec(VertexShader, 18, "game's Release");
  // The getter's reference is now the one the game holds. That is why unbinding the shader writes
  // no destruction record, and why it can be bound again on the next line.
  e.rec(Device, 180, "GetVertexShader").rec(Device, 179, "SetVertexShader none").u32(0);
  e.rec(Device, 180, "GetVertexShader none").rec(Device, 179, "SetVertexShader again").u32(VertexShader);
  ShaderCreation(e, 224, 5, "CreatePixelShader");
  e.created(IID_IDirect3DPixelShader9);
  id = FirstPaddedPixelShader;
  for (uint32_t n : TokenBoundaries) {
    ShaderCreation(e, 224, n, "CreatePixelShader " + std::to_string(n) + " tokens");
    e.created(IID_IDirect3DPixelShader9).rec(id, 18).destroyed(id);
    ++id;
  }
  // Binding the same shader twice writes two records but keeps one reference.
  e.rec(Device, 227, "SetPixelShader").u32(PixelShader).rec(Device, 227, "SetPixelShader same").u32(PixelShader);
  e.rec(PixelShader, 17, "AddRef").rec(PixelShader, 18, "Release");
  e.rec(Device, 228, "GetPixelShader").rec(PixelShader, 18, "Release of the getter's reference");
  ShaderConstants(e);
}

void Draws(ExpectedRecords& e) {
  // 65540 vertices of 16 bytes (position 12, colour 4), so that the draws starting at vertex 65535
  // and 65536 stay inside the buffer.
  e.rec(Device, 83, "CreateVertexBuffer").u32(65540 * 16).u16(0).u32(D3DFVF_XYZ | D3DFVF_DIFFUSE).u8(D3DPOOL_MANAGED);
  e.created(IID_IDirect3DVertexBuffer9);
  e.rec(Device, 84, "CreateIndexBuffer").u32(65540 * 2).u16(0).u32(FormatIndex16).u8(D3DPOOL_MANAGED);
  e.created(IID_IDirect3DIndexBuffer9);
  e.rec(Device, 83, "CreateVertexBuffer processed").u32(480).u16(0).u32(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  e.u8(D3DPOOL_SYSTEMMEM).created(IID_IDirect3DVertexBuffer9);
  // The larger of offset and stride picks the form, and both fields take its width: 255 fits the
  // byte form (208), a stride of 256 moves both to 16 bits (209), an offset of 65536 to 32 bits
  // (210).
  e.rec(Device, 208, "SetStreamSource 0 255").u8(0).u32(Vertices).u8(0).u8(255);
  e.rec(Device, 209, "SetStreamSource 0 256").u8(0).u32(Vertices).u16(0).u16(256);
  e.rec(Device, 209, "SetStreamSource 65535 16").u8(0).u32(Vertices).u16(65535).u16(16);
  e.rec(Device, 210, "SetStreamSource 65536 32").u8(0).u32(Vertices).u32(65536).u32(32);
  // Without a buffer the 32-bit form is used even for values as small as 4 and 16.
  e.rec(Device, 210, "SetStreamSource none").u8(1).u32(0).u32(4).u32(16);
  // Binds the real 16-byte stride again after the width tests, for the draws below.
  e.rec(Device, 208, "SetStreamSource").u8(0).u32(Vertices).u8(0).u8(16);
  e.rec(Device, 211, "GetStreamSource").u8(0).rec(Vertices, 18).rec(Device, 211, "GetStreamSource empty").u8(1);
  e.rec(Device, 212, "SetStreamSourceFreq").u8(0).u32(1).rec(Device, 213, "GetStreamSourceFreq").u8(0);
  e.rec(Device, 214, "SetIndices none").u32(0).rec(Device, 217, "GetIndices none");
  e.rec(Device, 214, "SetIndices").u32(Indices).rec(Device, 217, "GetIndices").rec(Indices, 18);
  // The draws use the fixed pipeline. Both shaders lose their binding's reference but not the
  // game's, so no destruction record follows.
  e.rec(Device, 179, "SetVertexShader fixed").u32(0).rec(Device, 227, "SetPixelShader fixed").u32(0);
  e.rec(Device, 68, "BeginScene");
  // Same rule as for SetStreamSource: start vertex and primitive count share the width that the
  // larger one needs.
  e.rec(Device, 160, "DrawPrimitive 255 255").u8(D3DPT_POINTLIST).u8(255).u8(255);
  e.rec(Device, 161, "DrawPrimitive 255 256").u8(D3DPT_POINTLIST).u16(255).u16(256);
  e.rec(Device, 161, "DrawPrimitive 65535 1").u8(D3DPT_POINTLIST).u16(65535).u16(1);
  e.rec(Device, 162, "DrawPrimitive 65536 1").u8(D3DPT_POINTLIST).u32(65536).u32(1);
  e.rec(Device, 163, "DrawIndexedPrimitive small").u8(D3DPT_POINTLIST).u8(0).u8(0).u8(255).u8(0).u8(255);
  e.rec(Device, 164, "DrawIndexedPrimitive 256").u8(D3DPT_TRIANGLELIST).u16(256).u16(0).u16(300).u16(0).u16(100);
  // A base vertex of -1 is 0xFFFFFFFF as an unsigned number, so it takes the 32-bit form although
  // the other values are small. Start index and primitive count follow on the next line.
  e.rec(Device, 165, "DrawIndexedPrimitive negative base").u8(D3DPT_POINTLIST).u32(0xFFFFFFFF).u32(1).u32(2);
  e.u32(0).u32(0);
  e.rec(Device, 165, "DrawIndexedPrimitive 65536").u8(D3DPT_POINTLIST).u32(0).u32(0).u32(1).u32(65536).u32(1);
  // Type, primitive count and stride; the vertices go to the buffer stream. Ten line strip
  // segments draw 11 vertices, and the block there is 21 strides long, with zeros after the drawn
  // ones.
  e.rec(Device, 166, "DrawPrimitiveUP line strip").u8(D3DPT_LINESTRIP).u32(10).u16(UpStrideSmall);
  e.rec(Device, 166, "DrawPrimitiveUP points").u8(D3DPT_POINTLIST).u32(10).u16(UpStrideSmall);
  e.rec(Device, 166, "DrawPrimitiveUP triangle strip").u8(D3DPT_TRIANGLESTRIP).u32(2).u16(UpStrideLarge);
  // A type Direct3D does not know still reserves a block in the buffer stream: 30 strides for 10
  // primitives, all zeros.
  e.rec(Device, 166, "DrawPrimitiveUP unknown type").u8(0).u32(10).u16(UpStrideSmall);
  e.rec(Device, 167, "DrawIndexedPrimitiveUP").rec(Device, 69, "EndScene");
  e.rec(Device, 169, "ProcessVertices").u16(0).u16(0).u16(4).u32(Processed).u32(0);
  // The start vertex 70000 does not fit in 16 bits, so this takes the second code, with its first
  // three numbers in 32 bits.
  e.rec(Device, 170, "ProcessVertices wide").u32(70000).u32(0).u32(1).u32(Processed).u32(0);
  // The foreign destination leaves no record.
  e.rec(Device, 171, "DrawRectPatch").rec(Device, 172, "DrawTriPatch").rec(Device, 173, "DeletePatch");
}

// Everything is unbound but the shaders and the declaration, and released: most resources die
// at the game's release; the textures of the last draws the runtime keeps until the real device
// dies, like the implicit surfaces. The device's
// last release drops its three bindings (vertex shader, declaration, pixel shader) unrecorded
// before the real device goes, and its destruction record follows everything it owned.
void Finish(ExpectedRecords& e) {
  e.rec(Device, 210, "SetStreamSource unbind").u8(0).u32(0).u32(0).u32(0);
  e.rec(Device, 214, "SetIndices unbind").u32(0);
  e.rec(Device, 147, "SetTexture unbind").u8(0).u32(0).rec(Device, 147).u8(1).u32(0);
  e.rec(Device, 147).u8(D3DVERTEXTEXTURESAMPLER1 & 0xFF).u32(0);
  // Draws left both shaders unbound. They are bound again so that the device's last release has
  // three bindings to drop; the declaration has stayed bound since Shaders.
  e.rec(Device, 179, "SetVertexShader bind").u32(VertexShader).rec(Device, 227, "SetPixelShader bind").u32(PixelShader);
  // The order of these 13 releases, then declaration, vertex shader, pixel shader, back buffer and
  // depth, also fixes the positions that BindingsKeepWhatTheGameBoundAliveWithOneReference reads
  // from "#release".
  const Id resources[] = {Cursor, Target, TargetDepth, Image, Screen, Texture, SourceTexture, DestinationTexture,
                          Volume, Cube, Vertices, Indices, Processed};
  for (Id id : resources) {
    e.rec(id, 18, "Release");
    if (id != Texture && id != Volume && id != Cube) e.destroyed(id);
  }
  e.rec(Declaration, 18).rec(VertexShader, 18).rec(PixelShader, 18);
  e.rec(BackBuffer, 18, "Release").rec(Depth, 18, "Release");
  e.rec(Device, 18, "device Release").destroyed(VertexShader).destroyed(Declaration).destroyed(PixelShader);
  e.destroyed(Texture).destroyed(Cube).destroyed(Volume).destroyed(Depth).destroyed(BackBuffer).destroyed(Device);
  // The device has given up its own reference on the Direct3D intercept by now, so the game's
  // release is the last one and destroys it.
  e.rec(D3D, 18, "Direct3D Release").destroyed(D3D);
}

using DeviceCalls = PairedGameRuns<Game9Run>;

// Compares the run through the capture with a run without it. The sizes must match first, since
// the loop indexes both lists.
TEST_F(DeviceCalls, GameSeesWhatTheRealDeviceReturns) {
  std::vector<std::string> throughCapture = captured->observations().compared();
  std::vector<std::string> real = direct->observations().compared();
  ASSERT_EQ(throughCapture.size(), real.size());
  for (size_t i = 0; i < real.size(); ++i) EXPECT_EQ(throughCapture[i], real[i]) << "line " << i;
}

TEST_F(DeviceCalls, DeviceCountsItsOwnReferencesAndAnswersForItself) {
  Observations seen = captured->observations();
  EXPECT_EQ(seen.value("#AddRef"), "2");
  EXPECT_EQ(seen.value("#Release"), "1");
  EXPECT_EQ(seen.value("#QueryInterface Release"), "1");
  EXPECT_EQ(seen.value("device Release"), "0");
  // The IDirect3D9 intercept counts the device's reference on it: the game's and the device's.
  EXPECT_EQ(seen.value("#GetDirect3D Release"), "2");
  // 0, not 1: the device was released before and took its reference along.
  EXPECT_EQ(seen.value("#d3d Release"), "0");
  // A resource's GetDevice hands out the device with a reference on the device intercept.
  EXPECT_EQ(seen.value("#texture GetDevice Release"), "1");
  // A destination that is no intercept fails the call without the runtime.
  EXPECT_EQ(seen.value("#ProcessVertices foreign"), "80004005");
}

// Follows the reference counts which the stream does not show, as the binding's own references
// leave no record.
TEST_F(DeviceCalls, BindingsKeepWhatTheGameBoundAliveWithOneReference) {
  Observations seen = captured->observations();
  // Created (1), bound (2), the getter's reference returned: the binding's stays.
  EXPECT_EQ(seen.value("#GetVertexDeclaration Release"), "2");
  // The game let go of its vertex shader while bound: the binding alone keeps it.
  EXPECT_EQ(seen.value("#vertex shader game Release"), "1");
  EXPECT_EQ(seen.value("GetVertexShader same"), "1");
  // Binding the bound pixel shader again changes no count: created, bound once.
  EXPECT_EQ(seen.value("#pixel shader AddRef"), "3");
  // Created 1, bound 2, AddRef 3, Release 2, getter 3, and this release brings it back to 2.
  EXPECT_EQ(seen.value("#GetPixelShader Release"), "2");
  // At the end the game's last references leave the three bindings' (dropped by the device).
  std::vector<std::string> releases = seen.values("#release");
  // 13 resources, three bound objects, back buffer and depth surface make 18, in the order of
  // Finish. The size is asserted because the fixed indices below would otherwise read past the
  // end.
  ASSERT_EQ(releases.size(), 18u);
  EXPECT_EQ(releases[13], "1") << "declaration";
  EXPECT_EQ(releases[14], "1") << "vertex shader";
  EXPECT_EQ(releases[15], "1") << "pixel shader";
}

TEST_F(DeviceCalls, CommandStreamHoldsEveryCallWithItsPayload) {
  std::vector<uint8_t> stream = captured->stream("comstream.rbq");
  // Starts at the device's creation record and skips what comes earlier in the stream, such as the
  // creation of D3D, which already took id 1.
  size_t at = FindCreationRecord(stream, IID_IDirect3DDevice9);
  ASSERT_NE(at, std::string::npos);
  Observations seen = captured->observations();
  ExpectedRecords e;
  e.deviceCreated(IID_IDirect3DDevice9);
  DeviceQueries(e, seen);
  SwapChains(e, seen);
  StateBlocks(e);
  Surfaces(e);
  Textures(e);
  States(e, seen);
  Shaders(e);
  Draws(e);
  Finish(e);
  // `at` moves only when all records match, so after a mismatch the next check fails too. After a
  // match it ensures that nothing follows the last expected record.
  EXPECT_EQ(e.match(stream, &at), "");
  EXPECT_EQ(at, stream.size()) << "records after the expected ones: " << HexBytes(stream, at, 64);
}

TEST_F(DeviceCalls, DeviceEndFlushesTheStreamsBeforeItsDestructionRecord) {
  std::vector<uint8_t> commands = captured->stream("comstream.rbq");
  std::vector<uint8_t> flushedCommands = captured->stream("comstream_at_device_end.rbq");
  std::vector<uint8_t> buffers = captured->stream("bufstream.rbq");
  std::vector<uint8_t> flushedBuffers = captured->stream("bufstream_at_device_end.rbq");
  // Everything up to the device's destruction record was on disk when the device was gone.
  ExpectedRecords tail;
  tail.destroyed(Device).rec(D3D, 18).destroyed(D3D);
  // A record starts with a 4-byte id and a 2-byte code. A destruction record adds a 4-byte id,
  // making 10, and a Release is 6, so the tail is 26 bytes.
  const size_t tailBytes = 10 + 6 + 10;
  // Keeps the unsigned subtraction below from wrapping on a short stream.
  ASSERT_GT(commands.size(), tailBytes);
  size_t at = commands.size() - tailBytes;
  EXPECT_EQ(tail.match(commands, &at), "");
  EXPECT_EQ(flushedCommands.size(), commands.size() - tailBytes);
  EXPECT_TRUE(std::equal(flushedCommands.begin(), flushedCommands.end(), commands.begin()));
  EXPECT_TRUE(flushedBuffers == buffers);
}

// This stream has no headers or lengths. The blocks lie one after another in the order of the
// calls, so an extra or missing block shifts all that follow.
TEST_F(DeviceCalls, BufferStreamHoldsTokensElementsAndDrawnVertices) {
  std::vector<uint8_t> stream = captured->stream("bufstream.rbq");
  std::vector<uint8_t> expected = Concat({DeclarationElements(), AsBytes(VertexShaderFunction(8))});
  for (uint32_t n : TokenBoundaries) expected = Concat({expected, AsBytes(VertexShaderFunction(n))});
  expected = Concat({expected, AsBytes({0x0000FFFFu}), AsBytes(PixelShaderFunction(5))});
  for (uint32_t n : TokenBoundaries) expected = Concat({expected, AsBytes(PixelShaderFunction(n))});
  // User-pointer blocks: the vertices Direct3D draws, then filler up to the block's size.
  expected = Concat({expected, Pattern(11 * UpStrideSmall, 3), std::vector<uint8_t>(10 * UpStrideSmall, 0),
                     Pattern(10 * UpStrideSmall, 4), Pattern(4 * UpStrideLarge, 5),
                     std::vector<uint8_t>(4 * UpStrideLarge, 0), std::vector<uint8_t>(30 * UpStrideSmall, 0)});
  ASSERT_EQ(stream.size(), expected.size());
  // Stops at the first wrong byte, as a shifted stream would otherwise report nearly every byte
  // after it.
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(stream[i], expected[i]) << "buffer stream byte " << i;
}

// The log is compared whole, so number and order of its lines count. Two ColorFill calls give
// three lines, because the foreign surface adds its own before "Unimplemented". Foreign arguments
// recorded as 0 in Surfaces turn up here as failed translations.
TEST_F(DeviceCalls, ErrorLogNamesFailedTranslationsAndUnimplementedCalls) {
  EXPECT_EQ(captured->readFile("rbq_errors.txt"),
            "D3D9Dev::CreateAdditionalSwapChain: Unimplemented\r\n"
            "D3D9Dev::GetSwapChain: Unimplemented\r\n"
            "D3DDev9::SetCursorProperties: Unable to getRes of pCursorBitmap\r\n"
            "D3DDev9::SetRenderTarget: Unable to getRes of pSurface\r\n"
            "D3DDev9::SetRenderTarget: Unable to QueryInterface of pNewZStencil\r\n"
            "D3DDev9::StretchRect: Unable to getRes of pSourceSurface\r\n"
            "D3DDev9::UpdateSurface: Unable to getRes of pDestinationSurface\r\n"
            "D3DDev9::GetRenderTargetData: Unable to getRes of pRenderTarget\r\n"
            "D3DDev9::ColorFill: Unimplemented\r\n"
            "D3DDev9::ColorFill: Unable to getRes of pSurface\r\n"
            "D3DDev9::ColorFill: Unimplemented\r\n"
            "D3DDev9::GetFrontBufferData: Unable to getRes of pDestSurface\r\n"
            "D3DDev9::DrawIndexedPrimitiveUP: Unimplemented\r\n"
            "D3DDev9::ProcessVertices: Unimplemented\r\n"
            "D3DDev9::ProcessVertices: Unimplemented\r\n"
            "D3DDev9::ProcessVertices: Unable to QueryInterface of VertexBuffer\r\n"
            "D3DDev9::DrawRectPatch: Unimplemented\r\n"
            "D3DDev9::DeleteTriPatch: Unimplemented\r\n"
            "D3DDev9::DeletePatch: Unimplemented\r\n");
}

}  // namespace
