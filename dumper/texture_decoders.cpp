/*
 * Prints the calls recorded on the three kinds of texture. A record passes through up to four
 * stages: the prefix with code and object name, the codes common to all textures, the codes of the
 * one kind, and then ResourceDecoder, which itself hands on to UnknownDecoder. The first stage
 * that knows the code reads the payload and finishes the line. The API version shows only in the
 * printed names; payload types and flag names are the same for both.
 */
#include "texture_decoders.h"

#include "decoder_support.h"
#include "enum_names.h"
#include "records/null_structures.h"
#include "records/resource_payloads.h"

namespace {

// Level descriptions, LOD, level count and mipmap generation print alike on all three kinds of
// texture; false for a code that is not among them.
bool DecodeTextureCommon(uint16_t code, StreamFile** streams, int32_t* result) {
  switch (code) {
    case CmdGetLevelDesc:
      *result = Decode<GetLevelDescPayload>(streams, code, [](const GetLevelDescPayload& p) {
        // The adjacent literals join into one format, so level 2 gives "GetLevelDesc( 2, &Desc )".
        Print(L"GetLevelDesc(" L" %i" L", &Desc" L" )\n", p.Level);
      });
      return true;
    case CmdSetLOD:
      *result = Decode<SetLODPayload>(streams, code, [](const SetLODPayload& p) {
        Print(L"SetLOD(" L" %i" L" )\n", p.LODNew);
      });
      return true;
    case CmdGetLOD: *result = DecodeWhole<GetLODPayload>(streams, code, L"GetLOD(" L" )\n"); return true;
    case CmdGetLevelCount:
      *result = DecodeWhole<GetLevelCountPayload>(streams, code, L"GetLevelCount(" L" )\n");
      return true;
    // Direct3D 9 textures only.
    case CmdSetAutoGenFilterType:
      *result = Decode<SetAutoGenFilterTypePayload>(streams, code, [](const SetAutoGenFilterTypePayload& p) {
        // The filter stays a number behind its cast: 2 gives "SetAutoGenFilterType(
        // (D3DTEXTUREFILTERTYPE) 2 )".
        Print(L"SetAutoGenFilterType(" L" (D3DTEXTUREFILTERTYPE) %i" L" )\n", p.FilterType);
      });
      return true;
    case CmdGetAutoGenFilterType:
      *result = DecodeWhole<GetAutoGenFilterTypePayload>(streams, code, L"GetAutoGenFilterType(" L" )\n");
      return true;
    case CmdGenerateMipSubLevels:
      *result = DecodeWhole<GenerateMipSubLevelsPayload>(streams, code, L"GenerateMipSubLevels(" L" )\n");
      return true;
    default: return false;
  }
}

}  // namespace

// Texture locks print the Direct3D 9 flag names in both APIs; they name every Direct3D 8 flag
// alike.
int32_t TextureDecoder::handleCommand(uint16_t code, StreamFile** streams) {
  // Has to come first, since every later stage prints only the call. Code 300 on object 12 with
  // version 9 gives "300: lpTex9_12->".
  Print(L"%3i: lpTex%i_%i->", code, version_, id());
  int32_t result = 0;
  // A known code whose read failed also returns here; passing it on would add a second message and
  // try the record again.
  if (DecodeTextureCommon(code, streams, &result)) return result;
  switch (code) {
    case CmdLockRect:
      return Decode<TextureLockRectPayload>(streams, code, [](const TextureLockRectPayload& p) {
        // The line is built from several prints, and only the last one ends it. A new argument
        // must go before that piece.
        Print(L"LockRect(" L" %i" L", &LockedRect", p.Level);
        PrintLockRectangle(p.Rect);
        PrintText(L", ");
        PrintLockFlags9(p.Flags);
        PrintText(L" )\n");
      });
    case CmdUnlockRect:
      return Decode<TextureUnlockRectPayload>(streams, code, [](const TextureUnlockRectPayload& p) {
        Print(L"Unlock(" L" %i" L" )\n", p.Level);
      });
    // The level's surface gets its id from a creation record only if it had none yet.
    case CmdGetSurfaceLevel:
      return Decode<GetSurfaceLevelPayload>(streams, code, [this](const GetSurfaceLevelPayload& p) {
        Print(L"GetSurfaceLevel(" L" %i" L", &lpSurf%i_??" L" )\n", p.Level, version_);
      });
    case CmdAddDirtyRect:
      return Decode<TextureAddDirtyRectPayload>(streams, code, [](const TextureAddDirtyRectPayload& p) {
        PrintText(L"AddDirtyRect(");
        // A null rectangle marks the whole texture as dirty, so the listing keeps the two cases
        // apart, though it leaves out the coordinates.
        PrintText(IsNullRecord(p.Rect) ? L" NULL" : L" &DirtyRect");
        PrintText(L" )\n");
      });
    default: return ResourceDecoder::handleCommand(code, streams);
  }
}

// The face comes first wherever the record carries one.
int32_t CubeTextureDecoder::handleCommand(uint16_t code, StreamFile** streams) {
  // Cube textures use the same lpTex name as the other kinds; the id is what tells two objects
  // apart.
  Print(L"%3i: lpTex%i_%i->", code, version_, id());
  int32_t result = 0;
  if (DecodeTextureCommon(code, streams, &result)) return result;
  switch (code) {
    case CmdLockRect:
      return Decode<CubeTextureLockRectPayload>(streams, code, [](const CubeTextureLockRectPayload& p) {
        // Face 1 and level 0 start the line with "LockRect( 1, 0, &LockedRect".
        Print(L"LockRect(" L" %i" L", %i" L", &LockedRect", p.FaceType, p.Level);
        PrintLockRectangle(p.Rect);
        PrintText(L", ");
        PrintLockFlags9(p.Flags);
        PrintText(L" )\n");
      });
    case CmdUnlockRect:
      return Decode<CubeTextureUnlockRectPayload>(streams, code, [](const CubeTextureUnlockRectPayload& p) {
        Print(L"Unlock(" L" %i" L", %i" L" )\n", p.FaceType, p.Level);
      });
    case CmdGetCubeMapSurface:
      return Decode<GetCubeMapSurfacePayload>(streams, code, [this](const GetCubeMapSurfacePayload& p) {
        Print(L"GetCubeMapSurface(" L" %i" L", %i" L", &lpSurf%i_??" L" )\n", p.FaceType, p.Level, version_);
      });
    case CmdAddDirtyRect:
      return Decode<CubeTextureAddDirtyRectPayload>(streams, code, [](const CubeTextureAddDirtyRectPayload& p) {
        Print(L"AddDirtyRect(" L" %i", p.FaceType);
        // The separator belongs to both choices because the face stands before them. In
        // TextureDecoder the rectangle is the first argument and has none.
        PrintText(IsNullRecord(p.Rect) ? L", NULL" : L", &DirtyRect");
        PrintText(L" )\n");
      });
    default: return ResourceDecoder::handleCommand(code, streams);
  }
}

// Its first arguments are introduced by ", " like every further one.
int32_t VolumeTextureDecoder::handleCommand(uint16_t code, StreamFile** streams) {
  Print(L"%3i: lpTex%i_%i->", code, version_, id());
  int32_t result = 0;
  if (DecodeTextureCommon(code, streams, &result)) return result;
  switch (code) {
    case CmdLockBox:
      return Decode<VolumeTextureLockBoxPayload>(streams, code, [](const VolumeTextureLockBoxPayload& p) {
        // Level 3 starts the line with "LockBox(, 3, &LockedVolume".
        Print(L"LockBox(" L", %i" L", &LockedVolume", p.Level);
        // Null stands for a lock of the whole level. As with rectangles in AddDirtyRect, only the
        // presence of a box is shown, not its bounds.
        PrintText(IsNullRecord(p.Box) ? L", NULL" : L", &Box");
        PrintText(L", ");
        PrintLockFlags9(p.Flags);
        PrintText(L" )\n");
      });
    case CmdUnlockBox:
      return Decode<VolumeTextureUnlockBoxPayload>(streams, code, [](const VolumeTextureUnlockBoxPayload& p) {
        Print(L"UnlockBox(" L", %i" L" )\n", p.Level);
      });
    case CmdGetVolumeLevel:
      return Decode<GetVolumeLevelPayload>(streams, code, [this](const GetVolumeLevelPayload& p) {
        Print(L"GetVolumeLevel(" L", %i" L", &lpVol%i_??" L" )\n", p.Level, version_);
      });
    case CmdAddDirtyBox:
      return Decode<AddDirtyBoxPayload>(streams, code, [](const AddDirtyBoxPayload& p) {
        PrintText(L"AddDirtyBox(");
        // A null box gives "AddDirtyBox(, NULL )".
        PrintText(IsNullRecord(p.Box) ? L", NULL" : L", &DirtyBox");
        PrintText(L" )\n");
      });
    // A code that the base classes do not know either ends as an unknown command with E_FAIL,
    // after the prefix printed above.
    default: return ResourceDecoder::handleCommand(code, streams);
  }
}
