// Direct3D 9 objects other than the device: the IDirect3D9 object, surfaces, shaders,
// declarations, state blocks, textures, buffers and volumes, and the interfaces that get no
// decoder.
#include <windows.h>
#include <d3d9.h>
#include <gtest/gtest.h>
#include "listing_case.h"
#include "records/null_structures.h"
#include "records/resource_payloads.h"
#include "records/top_level_payloads.h"

namespace {

// The builders below put together record streams and the exact text expected for them, and one
// parameterized test at the end compares each case. Besides plain listings, they cover three ways
// in which a dump stops: a code unknown to the object prints a fallback text with its position, a
// function or declaration record sent to the wrong kind of object stops right after the prefix,
// and an interface without a decoder stops after its creation line. In each of them the stopping
// record must be the last one. Where a code is shared with Direct3D 8, the cases concentrate on
// text or flags that differ.
const uint8_t kBlock[64] = {};
const int32_t kRect[4] = {0, 0, 64, 32};

// Gives a stream in which object 1 exists, so the records that follow have something to address.
Listing ObjectListing(const GUID& iid) {
  Listing l;
  l.add(Create(iid), CreatedLine(1, iid));
  return l;
}

// The width of three matches the dumper's own padding, as in " 34:" against "256:".
std::string Line(const char* prefix, uint16_t code, const char* line) {
  return Format("%3i: %s%s\n", code, prefix, line);
}

// The record ends the dump right after its prefix and the fallback text.
Listing& EndsWithUnknown(Listing& l, RecordWriter record, const char* prefix, uint16_t code) {
  // Has to be read before the record is added, since the message holds the position of this
  // record's code.
  uint32_t at = l.nextCodePosition();
  l.add(std::move(record), Format("%3i: %sUnknown command (filepos 0x%X)\n", code, prefix, at))
      .text("Error during stream playback\n");
  // Hands back the caller's own listing, so the call can be followed directly by done().
  return l;
}

// Concentrates on the codes whose arguments or text are those of Direct3D 9, with a few common
// ones between them.
ListingCase Direct3D9Object() {
  const char* p = "lpD3D9_1->";
  PresentParameterFields pp;
  pp.BackBufferWidth = 800;
  pp.BackBufferHeight = 600;
  pp.BackBufferFormat = 21;
  pp.BackBufferCount = 2;
  pp.MultiSampleType = 4;
  // 300 is 0x12C, so the low byte is 0x2C and the expected block shows 44.
  pp.MultiSampleQuality = 300;  // only the low byte is recorded
  pp.SwapEffect = 3;
  // A full screen setup, with the refresh rate of 60 printed next to the interval.
  pp.Windowed = 0;
  pp.EnableAutoDepthStencil = 1;
  pp.AutoDepthStencilFormat = 75;
  pp.Flags = 0;
  pp.FullScreen_RefreshRateInHz = 60;
  // Prints as 0x1: the interval is hex without padding, unlike the flags with their eight digits.
  pp.PresentationInterval = 1;
  Listing l = ObjectListing(IID_IDirect3D9);
  // Codes 34 and 35 carry a format here, which their Direct3D 8 payloads do not have. Code 39 uses
  // the same payload as in Direct3D 8, but its text gains &QualityLevels, so the text depends on
  // the interface of object 1. Code 41 is a proper method here. CreateDevice announces number 2
  // although no create record follows: the number is the next free one, not one read from the
  // stream.
  l.add(Rec(1, GetAdapterModeCountPayload9{0, 22}), Line(p, 34, "GetAdapterModeCount( 0, D3D_X8R8G8B8 )"))
      .add(Rec(1, EnumAdapterModesPayload9{1, 23, 7}), Line(p, 35, "EnumAdapterModes( 1, D3D_R5G6B5, 7, &Mode )"))
      .add(Rec(1, CheckDeviceMultiSampleTypePayload{0, 1, 21, 1, 2}),
           Line(p, 39, "CheckDeviceMultiSampleType( 0, D3DDEVTYPE_HAL, D3D_A8R8G8B8, 1, 2, &QualityLevels )"))
      .add(Rec(1, CheckDeviceFormatConversionPayload{0, 1, MAKEFOURCC('Y', 'U', 'Y', '2'), 22}),
           Line(p, 41, "CheckDeviceFormatConversion( 0, D3DDEVTYPE_HAL, D3D_YUY2, D3D_X8R8G8B8 )"))
      .add(Rec(1, GetAdapterCountPayload{}), Line(p, 32, "GetAdapterCount()"))
      .add(Rec(1, CreateDevicePayload9{0, 1, 0x40, pp}),
           " 44: lpD3D9_1->CreateDevice( 0, D3DDEVTYPE_HAL, hFocusWindow, 0x00000040,\n"
           "\t{\n"
           "\t\t800, 600, D3D_A8R8G8B8, 2,\n"
           "\t\t4,\n"
           "\t\t44,\n"
           "\t\t3, hDeviceWindow, 0, 1, D3D_D24S8, 0x00000000,\n"
           "\t\t60, 0x1\n"
           "\t},\n"
           "\t&lpD3DDev9_2 )\n")
      .add(Rec(1, ReleasePayload{}), Line(p, 18, "Release()"));
  return l.done("Direct3D9ObjectPrintsItsOwnCodes");
}

// Takes the surface's own codes, including the two for device contexts, and ends on a code that
// belongs to textures.
ListingCase Surface9() {
  const char* p = "lpSurf9_1->";
  Listing l = ObjectListing(IID_IDirect3DSurface9);
  // The flags 0x4010 print both names here; a Direct3D 8 surface has no name for the 0x4000 part.
  l.add(Rec(1, GetDevicePayload{}), Line(p, 256, "GetDevice()"))
      .add(Rec(1, GetContainerPayload{&IID_IDirect3DTexture9}), Line(p, 280, "GetContainer( )"))
      .add(Rec(1, GetDescPayload{}), Line(p, 269, "GetDesc( )"))
      .add(Rec(1, SurfaceLockRectPayload{kRect, 0x4010}),
           Line(p, 267, "LockRect( &LockedRect, { 0, 0, 64, 32 }, D3DLOCK_READONLY|D3DLOCK_DONOTWAIT )"))
      .add(Rec(1, SurfaceUnlockRectPayload{}), Line(p, 268, "Unlock()"))
      .add(Rec(1, GetDCPayload{}), Line(p, 281, "GetDC( &hdc )"))
      .add(Rec(1, ReleaseDCPayload{}), Line(p, 282, "ReleaseDC( hdc )"));
  // Mipmaps are the textures' own: a surface never writes them.
  return EndsWithUnknown(l, Rec(1, GenerateMipSubLevelsPayload{}), p, 277)
      .done("Surface9PrintsItsCodesAndStopsAtATextureCode");
}

// The resource methods that Direct3D 9 surfaces share with textures and buffers.
ListingCase Surface9Priority() {
  const char* p = "lpSurf9_1->";
  Listing l = ObjectListing(IID_IDirect3DSurface9);
  // Priority 3 fits in a byte and uses code 260. 70000 is too large even for two bytes and still
  // prints in full under 261, so that code is not limited to 16 bits.
  l.add(Rec(1, SetPriorityPayload{3}), Line(p, 260, "SetPriority( 3 )"))
      .add(Rec(1, SetPriorityPayload{70000}), Line(p, 261, "SetPriority( 70000 )"))
      .add(Rec(1, GetPriorityPayload{}), Line(p, 262, "GetPriority()"))
      .add(Rec(1, PreLoadPayload{}), Line(p, 263, "PreLoad()"))
      .add(Rec(1, GetTypePayload{}), Line(p, 264, "GetType()"))
      .add(Rec(1, SetPrivateDataPayload{}), Line(p, 257, "SetPrivateData()"))
      .add(Rec(1, GetPrivateDataPayload{}), Line(p, 258, "GetPrivateData()"))
      .add(Rec(1, FreePrivateDataPayload{}), Line(p, 259, "FreePrivateData()"));
  return l.done("Surface9PrintsThePriorityGroup");
}

// Four small interfaces share one stream, and the number in a record alone decides which prefix is
// printed.
ListingCase ShadersAndDeclarations() {
  Listing l;
  // All four are created first and so hold the numbers 1 to 4 in this order; changing the order
  // would change the numbers in the lines below. Code 288 serves both kinds of shader.
  l.add(Create(IID_IDirect3DVertexShader9), CreatedLine(1, IID_IDirect3DVertexShader9))
      .add(Create(IID_IDirect3DPixelShader9), CreatedLine(2, IID_IDirect3DPixelShader9))
      .add(Create(IID_IDirect3DVertexDeclaration9), CreatedLine(3, IID_IDirect3DVertexDeclaration9))
      .add(Create(IID_IDirect3DStateBlock9), CreatedLine(4, IID_IDirect3DStateBlock9))
      .add(Rec(1, GetDevicePayload{}), "256: lpVertexShader9_1->GetDevice()\n")
      .add(Rec(1, GetFunctionPayload{}), "288: lpVertexShader9_1->GetFunction()\n")
      .add(Rec(2, GetFunctionPayload{}), "288: lpPixelShader9_2->GetFunction()\n")
      .add(Rec(2, AddRefPayload{}), " 17: lpPixelShader9_2->AddRef()\n")
      .add(Rec(3, GetDevicePayload{}), "256: lpVertDecl9_3->GetDevice()\n")
      .add(Rec(3, GetDeclarationPayload{}), "289: lpVertDecl9_3->GetDeclaration()\n")
      .add(Rec(4, GetDevicePayload{}), "256: lpSB_4->GetDevice()\n")
      .add(Rec(4, CapturePayload{}), "296: lpSB_4->Capture()\n")
      .add(Rec(4, ApplyPayload{}), "297: lpSB_4->Apply()\n")
      .add(Rec(4, ReleasePayload{}), " 18: lpSB_4->Release()\n");
  // Object 4 has just printed its Release, and its prefix is still expected here: in the dump, a
  // release is a line of text and does not take the object away.
  return EndsWithUnknown(l, Rec(4, GetFunctionPayload{}), "lpSB_4->", 288).done("ShadersDeclarationsAndStateBlocks");
}

// A shader has no declaration and a declaration no function: the dump ends after the prefix.
ListingCase WrongKindOfRecord(const GUID& iid, const char* prefix, RecordWriter record, uint16_t code, const char* name) {
  // The expected text has no line break after the prefix, so the error message continues on the
  // same line, as in "288: lpVertDecl9_1->Error during stream playback". That sets it apart from
  // the unknown command case, where the fallback text ends the line first.
  return ObjectListing(iid)
      .add(std::move(record), Format("%3i: %s", code, prefix))
      .text("Error during stream playback\n")
      .done(name);
}

// One stream holds the three kinds of texture, each under its own number.
ListingCase Textures9() {
  Listing l;
  // The prefix is the same for the three, so the number tells them apart: code 278 prints a
  // surface level for 1, a cube face and level for 2 and a volume level for 3. The new object's
  // name follows the interface, lpSurf9 or lpVol9. The filter type is printed as a cast with its
  // number, not by name. Codes 275 to 277 are spread over the three kinds.
  l.add(Create(IID_IDirect3DTexture9), CreatedLine(1, IID_IDirect3DTexture9))
      .add(Create(IID_IDirect3DCubeTexture9), CreatedLine(2, IID_IDirect3DCubeTexture9))
      .add(Create(IID_IDirect3DVolumeTexture9), CreatedLine(3, IID_IDirect3DVolumeTexture9))
      .add(Rec(1, GetSurfaceLevelPayload{0}), "278: lpTex9_1->GetSurfaceLevel( 0, &lpSurf9_?? )\n")
      .add(Rec(1, TextureLockRectPayload{0, kRect, 0x10}), "267: lpTex9_1->LockRect( 0, &LockedRect, { 0, 0, 64, 32 }, D3DLOCK_READONLY )\n")
      .add(Rec(2, GetCubeMapSurfacePayload{1, 0}), "278: lpTex9_2->GetCubeMapSurface( 1, 0, &lpSurf9_?? )\n")
      .add(Rec(2, GetPriorityPayload{}), "262: lpTex9_2->GetPriority()\n")
      .add(Rec(3, GetVolumeLevelPayload{1}), "278: lpTex9_3->GetVolumeLevel(, 1, &lpVol9_?? )\n")
      .add(Rec(3, SetPriorityPayload{70000}), "261: lpTex9_3->SetPriority( 70000 )\n")
      .add(Rec(1, SetAutoGenFilterTypePayload{2}), "275: lpTex9_1->SetAutoGenFilterType( (D3DTEXTUREFILTERTYPE) 2 )\n")
      .add(Rec(2, GetAutoGenFilterTypePayload{}), "276: lpTex9_2->GetAutoGenFilterType( )\n")
      .add(Rec(3, GenerateMipSubLevelsPayload{}), "277: lpTex9_3->GenerateMipSubLevels( )\n");
  // Device contexts are the surfaces' own: a texture never writes them.
  return EndsWithUnknown(l, Rec(1, GetDCPayload{}), "lpTex9_1->", 281).done("Textures9AndTheirUndecodedCodes");
}

// Shows that buffers of this interface print with the larger set of lock flags.
ListingCase Buffers9() {
  Listing l;
  // The flag 0x4000 prints D3DLOCK_DONOTWAIT, where a Direct3D 8 buffer drops it. Offset and size
  // 0 are printed as recorded and take the one-byte code 265. The unlock record has a size of 0,
  // so it can go with a null data pointer.
  l.add(Create(IID_IDirect3DVertexBuffer9), CreatedLine(1, IID_IDirect3DVertexBuffer9))
      .add(Create(IID_IDirect3DIndexBuffer9), CreatedLine(2, IID_IDirect3DIndexBuffer9))
      .add(Rec(1, LockPayload{0, 0, 0x4000}), "265: lpVertBuf9_1->Lock( 0, 0, &pbData, D3DLOCK_DONOTWAIT )\n")
      .add(Rec(2, LockPayload{4, 8, 0x3010}),
           "265: lpIndexBuf9_2->Lock( 4, 8, &pbData, D3DLOCK_READONLY|D3DLOCK_DISCARD|D3DLOCK_NOOVERWRITE )\n")
      .add(Rec(2, UnlockPayload{0, 0, nullptr}), "268: lpIndexBuf9_2->Unlock()\n")
      .add(Rec(1, GetDescPayload{}), "269: lpVertBuf9_1->GetDesc( &Desc )\n");
  return l.done("Buffers9PrintTheDirect3D9FlagNames");
}

ListingCase Volume9() {
  const char* p = "lpVol9_1->";
  Listing l = ObjectListing(IID_IDirect3DVolume9);
  // As with the buffers, 0x4000 has a name here. The null structure record gives NULL in place of
  // &Box.
  l.add(Rec(1, VolumeLockBoxPayload{NullStructureRecord, 0x4000}), Line(p, 267, "LockBox(, &LockedVolume, NULL, D3DLOCK_DONOTWAIT )"))
      .add(Rec(1, VolumeUnlockBoxPayload{}), Line(p, 268, "UnlockBox()"));
  return l.done("Volume9PrintsItsCodes");
}

// The creation line is expected even for an interface that is then refused, so the refusal comes
// after that line is printed. The flag decides whether the message about the unknown id stands
// between it and the closing error.
ListingCase RefusedInterface(const GUID& iid, bool quietly, const char* name) {
  return Listing()
      .add(Create(iid), CreatedLine(1, iid))
      .text(quietly ? "" : "Unknown IID\n")
      .text("Error during stream playback\n")
      .done(name);
}

// The mismatch of shader and declaration is checked in both directions, with 288 sent to a
// declaration and 289 to a shader. Of the four refused interfaces, the query is the one expected
// to stop without a message. A builder that is not listed here does not run.
std::vector<ListingCase> Objects9Cases() {
  return {Direct3D9Object(),
          Surface9(),
          Surface9Priority(),
          ShadersAndDeclarations(),
          WrongKindOfRecord(IID_IDirect3DVertexDeclaration9, "lpVertDecl9_1->", Rec(1, GetFunctionPayload{}), 288,
                            "DeclarationHasNoFunction"),
          WrongKindOfRecord(IID_IDirect3DPixelShader9, "lpPixelShader9_1->", Rec(1, GetDeclarationPayload{}), 289,
                            "ShaderHasNoDeclaration"),
          Textures9(),
          Buffers9(),
          Volume9(),
          RefusedInterface(IID_IDirect3DQuery9, true, "QueryEndsTheDumpWithoutText"),
          RefusedInterface(IID_IDirect3DSwapChain9, false, "SwapChain9GetsNoDecoder"),
          RefusedInterface(IID_IDirect3DResource9, false, "Resource9GetsNoDecoder"),
          RefusedInterface(IID_IDirect3DBaseTexture9, false, "BaseTexture9GetsNoDecoder")};
}

class Objects9Listing : public testing::TestWithParam<ListingCase> {};

// Compares the full listing, so text printed after the expected end fails the case as well.
TEST_P(Objects9Listing, PrintsExactly) { ExpectListing(GetParam()); }

// Takes the test names from the cases, which is why the helpers with parameters are passed a name
// of their own for each use.
INSTANTIATE_TEST_SUITE_P(Records, Objects9Listing, testing::ValuesIn(Objects9Cases()),
                         [](const testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

}  // namespace
