// Direct3D 8 objects other than the device: the IDirect3D8 object, surfaces, textures of the
// three kinds, buffers and volumes.
#include <windows.h>
#include <d3d8.h>
#include <gtest/gtest.h>
#include "listing_case.h"
#include "records/null_structures.h"
#include "records/resource_payloads.h"
#include "records/top_level_payloads.h"

namespace {

// Each builder below makes one case for one kind of object, or for the two buffers together:
// records in stream order, paired with the exact text the dumper has to print for them. A create
// record comes first, because later records address the object by its number. Some builders finish
// with a record that the object does not support, and the dump stops there, so nothing can follow
// it. The cases are gathered in one list, and a single parameterized test compares the whole
// listing of each. The same code may stand for different methods, depending on the kind of object
// it is sent to.
const uint8_t kBlock[64] = {};
// Locks print these four numbers in this order, as { 0, 0, 64, 32 }, where a null structure record
// prints NULL.
const int32_t kRect[4] = {0, 0, 64, 32};
// The six values differ so that they could be told apart, but the expected lines show a box as
// &Box or &DirtyBox and not by its numbers.
const int32_t kBox[6] = {1, 2, 3, 4, 5, 6};

// Object 1 with the interface; the line prefix is built by the caller.
Listing ObjectListing(const GUID& iid) {
  Listing l;
  // Numbers follow the order of creation. The first object gets 1, so a builder that creates a
  // second one expects 2 for it.
  l.add(Create(iid), CreatedLine(1, iid));
  return l;
}

// The code is padded to three places: 32 gives a leading space, 256 does not. Expected lines
// written out in full, such as the one for code 44, have to carry that space themselves.
std::string Line(const char* prefix, uint16_t code, const char* line) {
  return Format("%3i: %s%s\n", code, prefix, line);
}

// Sends the codes from 32 to 44 to the interface object, with 41 kept for the end because it stops
// the dump. The device types 1 to 4 are spread over the checks, so the unknown form with its
// number is seen inside an argument list too.
ListingCase Direct3D8Object() {
  const char* p = "lpD3D8_1->";
  // The multisample quality is left out here, since Direct3D 8 has no such field and the expected
  // block has no line for it.
  PresentParameterFields pp;
  pp.BackBufferWidth = 640;
  pp.BackBufferHeight = 480;
  // Formats are given as numbers and expected by name: 22 prints as D3D_X8R8G8B8, and 80 below as
  // D3D_D16.
  pp.BackBufferFormat = 22;
  pp.BackBufferCount = 1;
  pp.MultiSampleType = 0;
  pp.SwapEffect = 1;
  pp.Windowed = 1;
  pp.EnableAutoDepthStencil = 1;
  pp.AutoDepthStencilFormat = 80;
  // Flags print with eight hex digits, so 0x10 becomes 0x00000010.
  pp.Flags = 0x10;
  pp.FullScreen_RefreshRateInHz = 0;
  // The interval is printed in hex, so the top bit shows as 0x80000000 and not as a negative
  // number.
  pp.PresentationInterval = 0x80000000;
  Listing l = ObjectListing(IID_IDirect3D8);
  // The line for CreateDevice already shows number 2 for the new device, ahead of its creation.
  // The device's create record therefore has to be the next creation in the stream, or the number
  // shown would belong to something else.
  l.add(Rec(1, GetAdapterCountPayload{}), Line(p, 32, "GetAdapterCount()"))
      .add(Rec(1, GetAdapterIdentifierPayload{0, 2}), Line(p, 33, "GetAdapterIdentifier( 0, 0x00000002, &Identifier )"))
      .add(Rec(1, GetAdapterModeCountPayload8{1}), Line(p, 34, "GetAdapterModeCount( 1 )"))
      .add(Rec(1, EnumAdapterModesPayload8{0, 5}), Line(p, 35, "EnumAdapterModes( 0, 5, &Mode )"))
      .add(Rec(1, GetAdapterDisplayModePayload{0}), Line(p, 36, "GetAdapterDisplayMode( 0, &Mode )"))
      .add(Rec(1, CheckDeviceTypePayload{0, 1, 22, 22, 1}),
           Line(p, 37, "CheckDeviceType( 0, D3DDEVTYPE_HAL, D3D_X8R8G8B8, D3D_X8R8G8B8, 1 )"))
      .add(Rec(1, CheckDeviceFormatPayload{0, 2, 22, 1, 3, 21}),
           Line(p, 38, "CheckDeviceFormat( 0, D3DDEVTYPE_REF, D3D_X8R8G8B8, 1, 3, D3D_A8R8G8B8 )"))
      .add(Rec(1, CheckDeviceMultiSampleTypePayload{0, 3, 21, 0, 2}),
           Line(p, 39, "CheckDeviceMultiSampleType( 0, D3DDEVTYPE_SW, D3D_A8R8G8B8, 0, 2 )"))
      .add(Rec(1, CheckDepthStencilMatchPayload{0, 4, 22, 21, 75}),
           Line(p, 40, "CheckDepthStencilMatch( 0, D3DDEVTYPE_UNKNOWN (4), D3D_X8R8G8B8, D3D_A8R8G8B8, D3D_D24S8 )"))
      .add(Rec(1, Direct3DGetDeviceCapsPayload{0, 1}), Line(p, 42, "GetDeviceCaps( 0, D3DDEVTYPE_HAL, &Caps )"))
      .add(Rec(1, GetAdapterMonitorPayload{0}), Line(p, 43, "GetAdapterMonitor( 0 )"))
      // The device's creation record follows and takes the announced id.
      .add(Rec(1, CreateDevicePayload8{0, 1, 0x20, pp}),
           " 44: lpD3D8_1->CreateDevice( 0, D3DDEVTYPE_HAL, hFocusWindow, 0x00000020,\n"
           "\t{\n"
           "\t\t640, 480, D3D_X8R8G8B8, 1,\n"
           "\t\t0,\n"
           "\t\t1, hDeviceWindow, 1, 1, D3D_D16, 0x00000010,\n"
           "\t\t0, 0x80000000\n"
           "\t},\n"
           "\t&lpD3DDev8_2 )\n")
      .add(Create(IID_IDirect3DDevice8), CreatedLine(2, IID_IDirect3DDevice8));
  // CheckDeviceFormatConversion is no Direct3D 8 method.
  uint32_t at = l.nextCodePosition();
  // The position was read before this record was added, because the message gives the place of the
  // record's own code. Reading it afterwards would give the place behind the record. The number
  // and the prefix still print before the fallback text, and the error line then closes the dump.
  l.add(Rec(1, CheckDeviceFormatConversionPayload{0, 1, 21, 22}),
        Format(" 41: lpD3D8_1->Unknown command (filepos 0x%X)\n", at))
      .text("Error during stream playback\n");
  // The name given here becomes part of the test name, so it has to be unique in the list and made
  // of letters and digits, as gtest requires.
  return l.done("Direct3D8ObjectPrintsEveryCode");
}

// Covers the surface's own codes and closes with one that it does not have.
ListingCase Surface8() {
  const char* p = "lpSurf8_1->";
  Listing l = ObjectListing(IID_IDirect3DSurface8);
  // Several records print less than they carry: the interface id in the GetContainer record does
  // not appear, while QueryInterface prints its id in braces. The lock flags 0x2010 split into
  // 0x10 for read-only and 0x2000 for discard. The flag 0x4000 has no name in the Direct3D 8 set
  // and leaves 0.
  l.add(Rec(1, GetDevicePayload{}), Line(p, 256, "GetDevice()"))
      .add(Rec(1, SetPrivateDataPayload{}), Line(p, 257, "SetPrivateData()"))
      .add(Rec(1, GetPrivateDataPayload{}), Line(p, 258, "GetPrivateData()"))
      .add(Rec(1, FreePrivateDataPayload{}), Line(p, 259, "FreePrivateData()"))
      .add(Rec(1, GetContainerPayload{&IID_IDirect3DTexture8}), Line(p, 280, "GetContainer( )"))
      .add(Rec(1, GetDescPayload{}), Line(p, 269, "GetDesc( )"))
      .add(Rec(1, SurfaceLockRectPayload{NullStructureRecord, 0}), Line(p, 267, "LockRect( &LockedRect, NULL, 0 )"))
      .add(Rec(1, SurfaceLockRectPayload{kRect, 0x2010}),
           Line(p, 267, "LockRect( &LockedRect, { 0, 0, 64, 32 }, D3DLOCK_READONLY|D3DLOCK_DISCARD )"))
      // Direct3D 8 surfaces name only the Direct3D 8 lock flags.
      .add(Rec(1, SurfaceLockRectPayload{kRect, 0x4000}), Line(p, 267, "LockRect( &LockedRect, { 0, 0, 64, 32 }, 0 )"))
      .add(Rec(1, SurfaceUnlockRectPayload{}), Line(p, 268, "Unlock()"))
      .add(Rec(1, QueryInterfacePayload{&IID_IDirect3DSurface8}),
           Line(p, 16, "QueryInterface({B96EEBCA-B326-4EA5-882F-2FF5BAE021DD} )"));
  // Direct3D 8 surfaces have no priority.
  uint32_t at = l.nextCodePosition();
  // Priority 1 takes the one-byte code 260, as it would on a texture, but here that code leads to
  // the fallback text. As it ends the dump, it has to stay the last record.
  l.add(Rec(1, SetPriorityPayload{1}), Format("260: lpSurf8_1->Unknown command (filepos 0x%X)\n", at))
      .text("Error during stream playback\n");
  return l.done("Surface8PrintsEveryCode");
}

// Covers the codes shared by the textures and those with a level argument.
ListingCase Texture8() {
  const char* p = "lpTex8_1->";
  Listing l = ObjectListing(IID_IDirect3DTexture8);
  l.add(Rec(1, GetDevicePayload{}), Line(p, 256, "GetDevice()"))
      .add(Rec(1, SetPrivateDataPayload{}), Line(p, 257, "SetPrivateData()"))
      .add(Rec(1, GetPrivateDataPayload{}), Line(p, 258, "GetPrivateData()"))
      .add(Rec(1, FreePrivateDataPayload{}), Line(p, 259, "FreePrivateData()"))
      .add(Rec(1, SetPriorityPayload{200}), Line(p, 260, "SetPriority( 200 )"))
      .add(Rec(1, SetPriorityPayload{256}), Line(p, 261, "SetPriority( 256 )"))
      .add(Rec(1, GetPriorityPayload{}), Line(p, 262, "GetPriority()"))
      .add(Rec(1, PreLoadPayload{}), Line(p, 263, "PreLoad()"))
      .add(Rec(1, GetTypePayload{}), Line(p, 264, "GetType()"))
      .add(Rec(1, SetLODPayload{2}), Line(p, 272, "SetLOD( 2 )"))
      .add(Rec(1, GetLODPayload{}), Line(p, 273, "GetLOD( )"))
      .add(Rec(1, GetLevelCountPayload{}), Line(p, 274, "GetLevelCount( )"))
      .add(Rec(1, GetLevelDescPayload{3}), Line(p, 269, "GetLevelDesc( 3, &Desc )"))
      .add(Rec(1, GetSurfaceLevelPayload{1}), Line(p, 278, "GetSurfaceLevel( 1, &lpSurf8_?? )"))
      .add(Create(IID_IDirect3DSurface8), CreatedLine(2, IID_IDirect3DSurface8))
      .add(Rec(1, TextureLockRectPayload{0, NullStructureRecord, 0}), Line(p, 267, "LockRect( 0, &LockedRect, NULL, 0 )"))
      .add(Rec(1, TextureLockRectPayload{1, kRect, 0x4800}),
           Line(p, 267, "LockRect( 1, &LockedRect, { 0, 0, 64, 32 }, D3DLOCK_NOSYSLOCK|D3DLOCK_DONOTWAIT )"))
      .add(Rec(1, TextureUnlockRectPayload{1}), Line(p, 268, "Unlock( 1 )"))
      .add(Rec(1, TextureAddDirtyRectPayload{NullStructureRecord}), Line(p, 279, "AddDirtyRect( NULL )"))
      .add(Rec(1, TextureAddDirtyRectPayload{kRect}), Line(p, 279, "AddDirtyRect( &DirtyRect )"))
      .add(Rec(1, AddRefPayload{}), Line(p, 17, "AddRef()"));
  return l.done("Texture8PrintsEveryCode");
}

ListingCase CubeTexture8() {
  // The three kinds of texture share this prefix, so the kind shows only in the creation line and
  // in the method texts.
  const char* p = "lpTex8_1->";
  Listing l = ObjectListing(IID_IDirect3DCubeTexture8);
  // Codes 267, 268, 278 and 279 are the same as for a plain texture but take a face as an extra
  // first argument, so the dumper must know the kind of object 1 to read them. The flags 0x9000
  // are 0x1000 for no-overwrite and 0x8000 for no dirty update.
  l.add(Rec(1, SetPriorityPayload{0}), Line(p, 260, "SetPriority( 0 )"))
      .add(Rec(1, GetLevelDescPayload{0}), Line(p, 269, "GetLevelDesc( 0, &Desc )"))
      .add(Rec(1, SetLODPayload{1}), Line(p, 272, "SetLOD( 1 )"))
      .add(Rec(1, GetLODPayload{}), Line(p, 273, "GetLOD( )"))
      .add(Rec(1, GetLevelCountPayload{}), Line(p, 274, "GetLevelCount( )"))
      .add(Rec(1, GetCubeMapSurfacePayload{5, 2}), Line(p, 278, "GetCubeMapSurface( 5, 2, &lpSurf8_?? )"))
      // The face comes first; Direct3D 8 cube locks print with the Direct3D 9 flag names.
      .add(Rec(1, CubeTextureLockRectPayload{3, 1, NullStructureRecord, 0x10}),
           Line(p, 267, "LockRect( 3, 1, &LockedRect, NULL, D3DLOCK_READONLY )"))
      .add(Rec(1, CubeTextureLockRectPayload{0, 0, kRect, 0x9000}),
           Line(p, 267, "LockRect( 0, 0, &LockedRect, { 0, 0, 64, 32 }, D3DLOCK_NOOVERWRITE|D3DLOCK_NO_DIRTY_UPDATE )"))
      .add(Rec(1, CubeTextureUnlockRectPayload{3, 1}), Line(p, 268, "Unlock( 3, 1 )"))
      .add(Rec(1, CubeTextureAddDirtyRectPayload{2, NullStructureRecord}), Line(p, 279, "AddDirtyRect( 2, NULL )"))
      .add(Rec(1, CubeTextureAddDirtyRectPayload{2, kRect}), Line(p, 279, "AddDirtyRect( 2, &DirtyRect )"));
  return l.done("CubeTexture8PrintsEveryCode");
}

// Uses the codes of the other textures for levels and boxes in place of surfaces and rectangles.
ListingCase VolumeTexture8() {
  const char* p = "lpTex8_1->";
  Listing l = ObjectListing(IID_IDirect3DVolumeTexture8);
  l.add(Rec(1, PreLoadPayload{}), Line(p, 263, "PreLoad()"))
      .add(Rec(1, GetLevelDescPayload{1}), Line(p, 269, "GetLevelDesc( 1, &Desc )"))
      .add(Rec(1, GetLevelCountPayload{}), Line(p, 274, "GetLevelCount( )"))
      .add(Rec(1, GetVolumeLevelPayload{0}), Line(p, 278, "GetVolumeLevel(, 0, &lpVol8_?? )"))
      .add(Create(IID_IDirect3DVolume8), CreatedLine(2, IID_IDirect3DVolume8))
      .add(Rec(1, VolumeTextureLockBoxPayload{2, NullStructureRecord, 0}), Line(p, 267, "LockBox(, 2, &LockedVolume, NULL, 0 )"))
      .add(Rec(1, VolumeTextureLockBoxPayload{0, kBox, 0x2000}),
           Line(p, 267, "LockBox(, 0, &LockedVolume, &Box, D3DLOCK_DISCARD )"))
      .add(Rec(1, VolumeTextureUnlockBoxPayload{2}), Line(p, 268, "UnlockBox(, 2 )"))
      .add(Rec(1, AddDirtyBoxPayload{NullStructureRecord}), Line(p, 279, "AddDirtyBox(, NULL )"))
      .add(Rec(1, AddDirtyBoxPayload{kBox}), Line(p, 279, "AddDirtyBox(, &DirtyBox )"));
  return l.done("VolumeTexture8PrintsEveryCode");
}

// Puts two buffers into one stream, so the prefixes are written out in each line and show that
// records reach the right object by number.
ListingCase Buffers8() {
  Listing l;
  // Lock has three codes, chosen by the larger of offset and size. With 16 and 255 both fit in a
  // byte and 265 is used; 300 needs two bytes and gives 266; 65536 is the first value past two
  // bytes and gives 267. The text is the same for the three. In 0x5010 the bit 0x4000 is dropped,
  // since buffers here print with the Direct3D 8 flag names. The sizes 32 and 12 in the unlock
  // records stay within the 64 bytes of kBlock.
  l.add(Create(IID_IDirect3DVertexBuffer8), CreatedLine(1, IID_IDirect3DVertexBuffer8))
      .add(Create(IID_IDirect3DIndexBuffer8), CreatedLine(2, IID_IDirect3DIndexBuffer8))
      .add(Rec(1, LockPayload{16, 255, 0}), "265: lpVertBuf8_1->Lock( 16, 255, &pbData, 0 )\n")
      .add(Rec(1, LockPayload{300, 64, 0x2000}), "266: lpVertBuf8_1->Lock( 300, 64, &pbData, D3DLOCK_DISCARD )\n")
      .add(Rec(1, LockPayload{0, 65536, 0x5010}), "267: lpVertBuf8_1->Lock( 0, 65536, &pbData, D3DLOCK_READONLY|D3DLOCK_NOOVERWRITE )\n")
      .add(Rec(1, UnlockPayload{0, 32, kBlock}), "268: lpVertBuf8_1->Unlock()\n")
      .add(Rec(1, GetDescPayload{}), "269: lpVertBuf8_1->GetDesc( &Desc )\n")
      .add(Rec(1, SetPriorityPayload{300}), "261: lpVertBuf8_1->SetPriority( 300 )\n")
      .add(Rec(1, GetTypePayload{}), "264: lpVertBuf8_1->GetType()\n")
      .add(Rec(2, LockPayload{0, 12, 0x800}), "265: lpIndexBuf8_2->Lock( 0, 12, &pbData, D3DLOCK_NOSYSLOCK )\n")
      // The eight bytes of the unlock record; its data lies in the buffer stream.
      .add(Rec(2, UnlockPayload{0, 12, kBlock}), "268: lpIndexBuf8_2->Unlock()\n")
      .add(Rec(2, GetDevicePayload{}), "256: lpIndexBuf8_2->GetDevice()\n")
      .add(Rec(2, FreePrivateDataPayload{}), "259: lpIndexBuf8_2->FreePrivateData()\n");
  return l.done("Buffers8PrintEveryCode");
}

// Volumes have the private data and container methods but not the resource ones, such as priority
// or type.
ListingCase Volume8() {
  const char* p = "lpVol8_1->";
  Listing l = ObjectListing(IID_IDirect3DVolume8);
  // The lock takes no level here, so the locked volume is the first argument shown, and code 268
  // prints without a number.
  l.add(Rec(1, GetDevicePayload{}), Line(p, 256, "GetDevice()"))
      .add(Rec(1, SetPrivateDataPayload{}), Line(p, 257, "SetPrivateData()"))
      .add(Rec(1, GetPrivateDataPayload{}), Line(p, 258, "GetPrivateData()"))
      .add(Rec(1, FreePrivateDataPayload{}), Line(p, 259, "FreePrivateData()"))
      .add(Rec(1, GetContainerPayload{&IID_IDirect3DVolumeTexture8}), Line(p, 280, "GetContainer( )"))
      .add(Rec(1, GetDescPayload{}), Line(p, 269, "GetDesc( )"))
      .add(Rec(1, VolumeLockBoxPayload{NullStructureRecord, 0x10}), Line(p, 267, "LockBox(, &LockedVolume, NULL, D3DLOCK_READONLY )"))
      .add(Rec(1, VolumeLockBoxPayload{kBox, 0}), Line(p, 267, "LockBox(, &LockedVolume, &Box, 0 )"))
      .add(Rec(1, VolumeUnlockBoxPayload{}), Line(p, 268, "UnlockBox()"));
  uint32_t at = l.nextCodePosition();
  // GetType belongs to resources, and a Direct3D 8 volume is not one. Code 264, which prints on a
  // texture, therefore ends this dump.
  l.add(Rec(1, GetTypePayload{}), Format("264: lpVol8_1->Unknown command (filepos 0x%X)\n", at))
      .text("Error during stream playback\n");
  return l.done("Volume8PrintsEveryCode");
}

// A new builder has to be added to this list, or its case does not run. The list is built when
// gtest sets up the suite, before a test starts, so the builders cannot rely on a fixture.
std::vector<ListingCase> Objects8Cases() {
  return {Direct3D8Object(), Surface8(), Texture8(), CubeTexture8(), VolumeTexture8(), Buffers8(), Volume8()};
}

class Objects8Listing : public testing::TestWithParam<ListingCase> {};

// One test per case, so a wrong line in one kind of object does not hide the results of the
// others.
TEST_P(Objects8Listing, PrintsExactly) { ExpectListing(GetParam()); }

// The second argument to the suite names the tests after the cases instead of by index; two equal
// names would be refused by gtest.
INSTANTIATE_TEST_SUITE_P(Records, Objects8Listing, testing::ValuesIn(Objects8Cases()),
                         [](const testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

}  // namespace
